// The message dialogs, the modal loop and the error box, driven through the
// platform's keyboard input while their modal loops run.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Exception.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ScriptedInput.h"
#include "ui/Application.h"
#include "ui/ErrorDisplay.h"
#include "ui/Handles.h"
#include "ui/MessageDialog.h"
#include "ui/Modal.h"

namespace {

// The dialog units of the platform's message font, measured here on their
// own: the average width of the letters and their height.
SIZE DialogUnits() {
  NONCLIENTMETRICSA metrics = {};
  // cbSize covers the structure up to, not including, iPaddedBorderWidth. The same count is passed
  // as the buffer size.
  metrics.cbSize = offsetof(NONCLIENTMETRICSA, iPaddedBorderWidth);
  SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0);
  FontHandle font(CreateFontIndirectA(&metrics.lfMessageFont));
  WindowDC screen;
  SelectedObject selected(screen.Get(), font.Get());
  SIZE size = {};
  GetTextExtentPoint32A(screen.Get(), "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &size);
  // The average width is truncated; for example, 312 pixels over 52 letters gives 6. The height is
  // the line height of the font.
  return {size.cx / 52, size.cy};
}

const char kResetText[] = "Reset local highscores? They will be reset to the initial shipped values.";

class MessageDialogTest : public testing::Test {
 protected:
  void SetUp() override { application_ = std::make_unique<TApplication>(); }
  // The application is destroyed at the end of each test, before the next test builds its own.
  void TearDown() override { application_.reset(); }

  // Runs a dialog and presses `keys` once it is active with the focus on its
  // first button; returns its result.
  TModalResult AnswerWith(const std::string& text, DialogKind kind, DialogButtons buttons, std::function<void()> keys) {
    std::string focused;
    // The ready step waits until the active window is a visible TMessageForm. It records which
    // control has the focus then (left empty if that is no TWinControl) and only then runs `keys`.
    ModalScript script({{[&] {
                           HWND active = GetActiveWindow();
                           auto* dialog = dynamic_cast<TMessageForm*>(TWinControl::FromHandle(active));
                           if (!dialog || !IsWindowVisible(active)) return false;
                           if (auto* focus = TWinControl::FromHandle(GetFocus())) focused = focus->Name();
                           return true;
                         },
                         keys}});
    // The script's timer fires inside this call's modal loop on the same thread.
    const TModalResult result = ShowMessageDialog(text, kind, buttons, 0);
    // On a timeout the script posts WM_CLOSE, so this call still returns and the failure is
    // reported here.
    EXPECT_FALSE(script.TimedOut()) << "the dialog did not close";
    firstFocus_ = focused;
    return result;
  }

  std::unique_ptr<TApplication> application_;
  std::string firstFocus_;
};

TEST_F(MessageDialogTest, TheResetConfirmationIsAWarningWithYesAndNo) {
  // The buttons are passed as No, Yes; the layout checks below show the order is fixed by kind.
  std::unique_ptr<TMessageForm> dialog = BuildMessageDialog(kResetText, dkWarning, ButtonSet({dbNo, dbYes}));
  char caption[64] = {};
  GetWindowTextA(dialog->Handle(), caption, sizeof caption);
  EXPECT_STREQ(caption, "Warning");
  ASSERT_NE(dialog->Image, nullptr);
  EXPECT_EQ(dialog->Image->Name(), "Image");
  // A system icon loaded with a null instance is a shared handle, so handles can be compared
  // directly.
  EXPECT_EQ(dialog->Image->Icon(), LoadIconA(nullptr, IDI_EXCLAMATION));
  EXPECT_EQ(dialog->Message->Caption(), kResetText);
  EXPECT_GT(dialog->Message->Left(), dialog->Image->Left() + 32) << "the text lies right of the icon";

  TButton* yes = dialog->Buttons[dbYes];
  TButton* no = dialog->Buttons[dbNo];
  ASSERT_TRUE(yes && no);
  EXPECT_EQ(yes->Name(), "Yes");
  EXPECT_EQ(yes->Caption(), "&Yes");
  EXPECT_EQ(no->Name(), "No");
  EXPECT_EQ(no->Caption(), "&No");
  EXPECT_LT(yes->Left(), no->Left()) << "laid out in the kinds' order, not the caller's";
  EXPECT_TRUE(yes->Default());
  EXPECT_FALSE(yes->Cancel());
  EXPECT_TRUE(no->Cancel());
  EXPECT_FALSE(no->Default());
  // The row is centred.
  EXPECT_NEAR(yes->Left(), dialog->ClientWidth() - (no->Left() + no->Width()), 1);
  const LONG style = GetWindowLongA(dialog->Handle(), GWL_STYLE);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
}

TEST_F(MessageDialogTest, TheKeysOfTheResetConfirmation) {
  struct Row {
    const char* name;
    std::function<void()> keys;
    TModalResult result;
  };
  // Enter presses the focused default, Yes. Y and N act as mnemonics without Alt. Escape presses
  // the cancel button, No. Tab and Right move the focus to No, and a second Tab wraps back to Yes.
  // Alt+F4 and the close box give mrCancel rather than No's mrNo.
  const Row rows[] = {
      {"Enter", [] { PressKeys({VK_RETURN}); }, mrYes},
      {"Y", [] { PressKeys({'Y'}); }, mrYes},
      {"Alt+N",
       [] {
         PressKeys({VK_MENU, 'N'});
       },
       mrNo},
      {"Escape", [] { PressKeys({VK_ESCAPE}); }, mrNo},
      {"N", [] { PressKeys({'N'}); }, mrNo},
      {"Tab then Enter", [] { PressKeys({VK_TAB}), PressKeys({VK_RETURN}); }, mrNo},
      {"Right then Enter", [] { PressKeys({VK_RIGHT}), PressKeys({VK_RETURN}); }, mrNo},
      {"Tab twice then Enter", [] { PressKeys({VK_TAB}), PressKeys({VK_TAB}), PressKeys({VK_RETURN}); }, mrYes},
      {"Alt+F4",
       [] {
         PressKeys({VK_MENU, VK_F4});
       },
       mrCancel},
      {"close box", [] { PostMessageA(GetActiveWindow(), WM_SYSCOMMAND, SC_CLOSE, 0); }, mrCancel},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(AnswerWith(kResetText, dkWarning, ButtonSet({dbYes, dbNo}), row.keys), row.result);
    // Whatever the keys, the dialog first opens with the focus on Yes.
    EXPECT_EQ(firstFocus_, "Yes");
  }
}

// The buttons that the platform draws with the default look, as "Yes No".
std::string DrawnAsDefault(const TMessageForm& dialog) {
  // Entries for absent kinds are null and skipped. The style's BS_TYPEMASK bits say whether the
  // platform draws a button as the default.
  std::string names;
  for (const TButton* button : dialog.Buttons) {
    if (button && (GetWindowLongA(button->Handle(), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
      names += (names.empty() ? "" : " ") + button->Name();
    }
  }
  return names;
}

TEST_F(MessageDialogTest, OnlyTheFocusedButtonLooksLikeTheDefault) {
  std::vector<std::string> seen;
  auto dialog = [] { return dynamic_cast<TMessageForm*>(TWinControl::FromHandle(GetActiveWindow())); };
  // Each condition copies the name but refers to `dialog` by reference, which lives for the whole
  // test and so outlasts the modal loop.
  auto focusOn = [&](const char* name) {
    return [&dialog, name] {
      auto* focus = TWinControl::FromHandle(GetFocus());
      return dialog() && focus && focus->Name() == name;
    };
  };
  // The focus goes Yes, Tab to No, Left to Yes, Right to No. Before each key, the step records
  // which buttons have the default look.
  ModalScript script({{focusOn("Yes"),
                       [&] {
                         seen.push_back(DrawnAsDefault(*dialog()));
                         PressKeys({VK_TAB});
                       }},
                      {focusOn("No"),
                       [&] {
                         seen.push_back(DrawnAsDefault(*dialog()));
                         PressKeys({VK_LEFT});
                       }},
                      {focusOn("Yes"),
                       [&] {
                         seen.push_back(DrawnAsDefault(*dialog()));
                         PressKeys({VK_RIGHT});
                       }},
                      {focusOn("No"), [&] {
                         // The focus leaves the buttons: the default one looks it again.
                         SetFocus(dialog()->Handle());
                         seen.push_back(DrawnAsDefault(*dialog()));
                         PressKeys({VK_ESCAPE});
                       }}});
  // Escape at the end presses the cancel button, so the result is mrNo.
  EXPECT_EQ(ShowMessageDialog(kResetText, dkWarning, ButtonSet({dbYes, dbNo}), 0), mrNo);
  EXPECT_FALSE(script.TimedOut());
  EXPECT_EQ(seen, (std::vector<std::string>{"Yes", "No", "Yes", "Yes"}));
}

TEST_F(MessageDialogTest, TheDialogIsButtonFace) {
  COLORREF corner = 0, underText = 0;
  ModalScript script({{[] { return dynamic_cast<TMessageForm*>(TWinControl::FromHandle(GetActiveWindow())); },
                       [&] {
                         auto* dialog = dynamic_cast<TMessageForm*>(TWinControl::FromHandle(GetActiveWindow()));
                         // UpdateWindow forces the paint before the pixels are read. The second
                         // pixel is the last one inside the label's bounds, so it shows the
                         // label's background.
                         UpdateWindow(dialog->Handle());
                         WindowDC dc(dialog->Handle());
                         corner = GetPixel(dc.Get(), 2, 2);
                         const TLabel& message = *dialog->Message;
                         underText = GetPixel(dc.Get(), message.Left() + message.Width() - 1,
                                              message.Top() + message.Height() - 1);
                         PressKeys({VK_ESCAPE});
                       }}});
  ShowMessageDialog(kResetText, dkWarning, ButtonSet({dbYes, dbNo}), 0);
  EXPECT_FALSE(script.TimedOut());
  EXPECT_EQ(corner, GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(underText, GetSysColor(COLOR_BTNFACE));
}

TEST_F(MessageDialogTest, TheInformationBoxHasTheTitleAndOneOKButton) {
  std::unique_ptr<TMessageForm> dialog = BuildMessageDialog("Local Highscores reset.", dkCustom, ButtonSet({dbOK}));
  char caption[64] = {};
  GetWindowTextA(dialog->Handle(), caption, sizeof caption);
  // The custom kind takes its caption from the application's title, which here is the test
  // program's name.
  EXPECT_EQ(std::string(caption), application_->Title());
  EXPECT_EQ(std::string(caption), "ui_message_dialog_test");
  EXPECT_EQ(dialog->Image, nullptr);
  TButton* ok = dialog->Buttons[dbOK];
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->Caption(), "OK");
  // The only button is both default and cancel, so Enter and Escape both give mrOk. The close box
  // below gives mrCancel.
  EXPECT_TRUE(ok->Default() && ok->Cancel());
  // Without an icon the text starts at the margins.
  const SIZE unit = DialogUnits();
  // 8 horizontal dialog units are 8·cx/4 pixels and 8 vertical ones are 8·cy/8; with cx = 6 and cy
  // = 16, that is 12 and 16.
  EXPECT_EQ(dialog->Message->Left(), MulDiv(8, unit.cx, 4));
  EXPECT_EQ(dialog->Message->Top(), MulDiv(8, unit.cy, 8));

  EXPECT_EQ(AnswerWith("Local Highscores reset.", dkCustom, ButtonSet({dbOK}), [] { PressKeys({VK_RETURN}); }), mrOk);
  EXPECT_EQ(AnswerWith("Local Highscores reset.", dkCustom, ButtonSet({dbOK}), [] { PressKeys({VK_ESCAPE}); }), mrOk);
  EXPECT_EQ(AnswerWith("Local Highscores reset.", dkCustom, ButtonSet({dbOK}),
                       [] { PostMessageA(GetActiveWindow(), WM_SYSCOMMAND, SC_CLOSE, 0); }),
            mrCancel);
}

TEST_F(MessageDialogTest, ASizeFollowsTheDialogUnits) {
  const SIZE unit = DialogUnits();
  // With cx = 6 and cy = 16: margins 12 and 16, a button 75 by 28, spacing 15 and 20.
  const int marginX = MulDiv(8, unit.cx, 4), marginY = MulDiv(8, unit.cy, 8);
  const int buttonWidth = MulDiv(50, unit.cx, 4), buttonHeight = MulDiv(14, unit.cy, 8);
  const int spacingX = MulDiv(10, unit.cx, 4), spacingY = MulDiv(10, unit.cy, 8);

  // A short text: as wide as the button row and the margins, as high as the icon.
  std::unique_ptr<TMessageForm> brief = BuildMessageDialog("Sure?", dkConfirmation, ButtonSet({dbYes, dbNo}));
  // With those numbers the brief dialog is 75 + 75 + 6 + 24 = 180 wide and 32 + 28 + 20 + 32 = 112
  // high, the 32 being the icon's height.
  EXPECT_EQ(brief->ClientWidth(), 2 * buttonWidth + MulDiv(4, unit.cx, 4) + 2 * marginX);
  EXPECT_EQ(brief->ClientHeight(), 32 + buttonHeight + spacingY + 2 * marginY);
  EXPECT_EQ(brief->Buttons[dbYes]->Width(), buttonWidth);
  EXPECT_EQ(brief->Buttons[dbYes]->Height(), buttonHeight);
  EXPECT_EQ(brief->Buttons[dbYes]->Top(), 32 + marginY + spacingY);

  // A long text wraps at half the screen width and the dialog grows downwards.
  std::string text;
  while (text.size() < 600) text += "The local highscores will be reset to the shipped values. ";
  std::unique_ptr<TMessageForm> wordy = BuildMessageDialog(text, dkWarning, ButtonSet({dbYes, dbNo}));
  const TLabel& message = *wordy->Message;
  EXPECT_LE(message.Width(), GetSystemMetrics(SM_CXSCREEN) / 2);
  EXPECT_GT(message.Width(), GetSystemMetrics(SM_CXSCREEN) / 2 - 200);
  EXPECT_GE(message.Height(), 4 * unit.cy);
  EXPECT_EQ(message.Left(), marginX + 32 + spacingX);
  // The width adds the text, the 32-pixel icon, one spacing and two margins. The height uses the
  // text's height in place of the icon's.
  EXPECT_EQ(wordy->ClientWidth(), message.Width() + 32 + spacingX + 2 * marginX);
  EXPECT_EQ(wordy->ClientHeight(), message.Height() + buttonHeight + spacingY + 2 * marginY);

  // Built dialogs are centred on the screen, frame included.
  RECT bounds;
  // GetWindowRect includes the frame, so the centre is the whole window's centre.
  GetWindowRect(wordy->Handle(), &bounds);
  EXPECT_NEAR((bounds.left + bounds.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
  EXPECT_NEAR((bounds.top + bounds.bottom) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 1);

  // Each caption was measured once and is kept.
  EXPECT_GT(ButtonWidthCache()[dbYes], 0);
  // A kind that no dialog has laid out keeps 0.
  EXPECT_EQ(ButtonWidthCache()[dbHelp], 0);
}

TEST_F(MessageDialogTest, ADialogGoesWhereItIsToldAndHelpDoesNotCloseIt) {
  RECT placed = {};
  bool openAfterHelp = false;
  ModalScript script({{[&] { return dynamic_cast<TMessageForm*>(TWinControl::FromHandle(GetActiveWindow())); },
                       [&] {
                         // The active window's frame rectangle shows where the dialog was placed.
                         GetWindowRect(GetActiveWindow(), &placed);
                         PressKeys({'H'});
                       }},
                      {[] { return true; },
                       [&] {
                         openAfterHelp = dynamic_cast<TMessageForm*>(TWinControl::FromHandle(GetActiveWindow()));
                         PressKeys({VK_RETURN});
                       }}});
  EXPECT_EQ(ShowMessageDialogAt("Placed.", dkInformation, ButtonSet({dbHelp, dbOK}), 0, 40, 60, ""), mrOk);
  EXPECT_FALSE(script.TimedOut());
  EXPECT_EQ(placed.left, 40);
  EXPECT_EQ(placed.top, 60);
  EXPECT_TRUE(openAfterHelp);
}

TEST_F(MessageDialogTest, TheErrorBoxEndsTheMessageWithAFullStopWhereItNeedsOne) {
  struct Row {
    const char* name;
    const char* message;
    const char* shown;
  };
  // A full stop is added after a letter, '?', ':' or a digit. Nothing is added after '.', '!', ')'
  // or a blank, or to an empty message. The code page row's single byte comes out as two bytes, so
  // the message is also converted to another encoding.
  const Row rows[] = {
      {"write error", "Unable to write to C:\\Games\\media\\settings.ini",
       "Unable to write to C:\\Games\\media\\settings.ini."},
      {"full stop", "Connection refused.", "Connection refused."},
      {"code page", "Caf\xE9", "Caf\xC3\xA9."},
      {"question", "Is the server up?", "Is the server up?."},
      {"colon", "Reason:", "Reason:."},
      {"digit", "Socket Error # 10061", "Socket Error # 10061."},
      {"exclamation", "Stop!", "Stop!"},
      {"bracket", "(none)", "(none)"},
      {"blank", "Trailing ", "Trailing "},
      {"empty", "", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MessageBoxRecorder recorder;
    ShowErrorBox(Exception(row.message));
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text, row.shown);
    EXPECT_EQ(recorder.boxes[0].caption, "ui_message_dialog_test");
    // Each box has the program's name as caption and is owned by the application's window.
    EXPECT_EQ(recorder.boxes[0].owner, application_->Handle());
  }
}

class TPlainForm : public TForm {
 public:
  TPlainForm() : TForm("PlainForm", "TPlainForm") {
    SetClientSize(200, 100);
    SetPosition(poScreenCenter);
  }
};

TEST_F(MessageDialogTest, AReportedExceptionIsShownWithTheOtherWindowsDisabled) {
  TPlainForm* main = nullptr;
  application_->CreateForm(main);
  main->Show();
  MessageBoxRecorder recorder;
  bool mainWasEnabled = true;
  // whileOpen runs while the box is open, so it sees main's state at that moment.
  recorder.whileOpen = [&] { mainWasEnabled = IsWindowEnabled(main->Handle()); };
  try {
    throw Exception("Unable to write to settings.ini");
  } catch (...) {
    ReportException();
  }
  try {
    throw EAbort("Operation aborted");
  } catch (...) {
    ReportException();
  }
  // The EAbort report shows nothing, so only the first exception produced a box.
  ASSERT_EQ(recorder.boxes.size(), 1u) << "EAbort shows nothing";
  EXPECT_EQ(recorder.boxes[0].text, "Unable to write to settings.ini.");
  EXPECT_TRUE(recorder.boxes[0].stopIcon);
  EXPECT_FALSE(mainWasEnabled) << "the main window is disabled while the box is up";
  EXPECT_TRUE(IsWindowEnabled(main->Handle())) << "and enabled again afterwards";
}

TEST_F(MessageDialogTest, RunModalRefusesAVisibleFormAndEndsWithCancelWhenTheApplicationTerminates) {
  TPlainForm* main = nullptr;
  TPlainForm* dialog = nullptr;
  application_->CreateForm(main);
  application_->CreateForm(dialog);
  main->Show();
  try {
    // A form that is already visible is refused before any modal loop starts.
    RunModal(*main);
    ADD_FAILURE() << "a visible form ran modally";
  } catch (const EInvalidOperation& error) {
    EXPECT_STREQ(error.what(), "Cannot make a visible window modal");
  }

  bool mainWasDisabled = false;
  // Once the dialog shows, the step records whether main was disabled and asks the application to
  // terminate. That ends the loop with mrCancel, and main is enabled again afterwards.
  ModalScript script({{[&] { return IsWindowVisible(dialog->Handle()) != FALSE; },
                       [&] {
                         mainWasDisabled = !IsWindowEnabled(main->Handle());
                         application_->Terminate();
                       }}});
  EXPECT_EQ(RunModal(*dialog), mrCancel);
  EXPECT_TRUE(mainWasDisabled);
  EXPECT_TRUE(IsWindowEnabled(main->Handle()));
  EXPECT_FALSE(IsWindowVisible(dialog->Handle()));
  EXPECT_FALSE(dialog->Modal());
}

TEST_F(MessageDialogTest, AModalFormEndsOnlyWhenItsCloseStepAllowsIt) {
  TPlainForm* dialog = nullptr;
  application_->CreateForm(dialog);
  int asked = 0;
  // The first query gives ++asked = 1 and refuses; every later query allows closing.
  dialog->OnCloseQuery = [&](TControl&, bool& canClose) { canClose = ++asked > 1; };
  // The first result, 42, is refused, so the loop goes on. After that first query the second step
  // sets 43, which the second query allows, and RunModal returns it.
  ModalScript script({{[&] { return IsWindowVisible(dialog->Handle()) != FALSE; }, [&] { dialog->SetModalResult(42); }},
                      {[&] { return asked == 1; }, [&] { dialog->SetModalResult(43); }}});
  EXPECT_EQ(RunModal(*dialog), 43);
  EXPECT_EQ(asked, 2);
}

}  // namespace
