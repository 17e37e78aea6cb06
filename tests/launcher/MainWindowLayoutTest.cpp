// The main window after its stored layout is read and aligned: where every
// control is, which page is in front, the tab order and the hidden boxes.
#include <windows.h>

#include <commctrl.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "tests/launcher/MainWindowFixture.h"
#include "tests/support/ScriptedInput.h"

namespace {

// The value is negative, so it cannot match a real width. A row with it is checked against the
// measured width of the control's caption.
constexpr int kTextWidth = -1;  // an AutoSize label: as wide as its text

struct Placement {
  const char* name;
  // A pointer to member lets one table name controls of different types; Form1->*control reads the
  // control for the current row.
  TControl* TForm1::*control;
  RECT bounds;  // left, top, width, height in the parent's client area
};

// Turns a pointer to a member of any control type into one to a TControl* member, so every row of
// the table has the same type.
template <class T>
TControl* TForm1::*Member(T* TForm1::*member) {
  return reinterpret_cast<TControl * TForm1::*>(member);
}

TEST_F(MainWindowTest, EveryControlIsWhereTheLayoutAndTheAlignmentPutIt) {
  // Each RECT holds left, top, width and height, so its right field is the width and its bottom
  // field the height.
  const Placement placements[] = {
      {"Image1", Member(&TForm1::Image1), {0, 0, 872, 142}},
      {"PC1", Member(&TForm1::PC1), {0, 142, 872, 496}},
      {"SaveBTN", Member(&TForm1::SaveBTN), {355, 631, 75, 25}},
      {"Button2", Member(&TForm1::Button2), {443, 631, 75, 25}},
      {"Label4", Member(&TForm1::Label4), {0, 0, 864, 23}},
      {"Label5", Member(&TForm1::Label5), {0, 23, 864, 16}},
      {"CabModeCHK", Member(&TForm1::CabModeCHK), {48, 64, 217, 17}},
      // Wine's Tahoma is wider than the one the layout was made with: two
      // captions wrap onto a second line, and the loops' box and the text
      // after it move right, clear of their label.
      {"Player1StartCHK", Member(&TForm1::Player1StartCHK), {272, 64, 489, 33}},
      {"PauseCHK", Member(&TForm1::PauseCHK), {48, 112, 793, 33}},
      {"HighSkipCHK", Member(&TForm1::HighSkipCHK), {48, 144, 217, 17}},
      {"MouseShowCHK", Member(&TForm1::MouseShowCHK), {48, 176, 217, 17}},
      {"vBlankCHK", Member(&TForm1::vBlankCHK), {48, 200, 113, 17}},
      {"Label6", Member(&TForm1::Label6), {48, 270, kTextWidth, 16}},
      {"LoopsCBO", Member(&TForm1::LoopsCBO), {190, 267, 44, 24}},
      {"Label7", Member(&TForm1::Label7), {249, 270, kTextWidth, 16}},
      {"Button1", Member(&TForm1::Button1), {48, 302, 193, 25}},
      {"WorldCHK", Member(&TForm1::WorldCHK), {48, 360, 193, 17}},
      {"VersionCHK", Member(&TForm1::VersionCHK), {48, 384, 257, 17}},
      {"Button3", Member(&TForm1::Button3), {303, 381, 98, 25}},
      {"Label2", Member(&TForm1::Label2), {424, 384, kTextWidth, 16}},
      {"Label9", Member(&TForm1::Label9), {544, 384, kTextWidth, 16}},
      {"Label1", Member(&TForm1::Label1), {0, 0, 864, 23}},
      {"Label3", Member(&TForm1::Label3), {0, 23, 864, 16}},
      {"Bevel2", Member(&TForm1::Bevel2), {0, 39, 864, 5}},
      {"Panel1", Member(&TForm1::Panel1), {0, 44, 864, 312}},
      {"Image2", Member(&TForm1::Image2), {0, 356, 864, 102}},
      {"Shape6", Member(&TForm1::Shape6), {406, 387, 56, 44}},
      {"CreditLBL", Member(&TForm1::CreditLBL), {418, 393, 33, 33}},
      {"Label8", Member(&TForm1::Label8), {386, 435, kTextWidth, 16}},
      {"Image3", Member(&TForm1::Image3), {0, 0, 864, 312}},
      {"Shape7", Member(&TForm1::Shape7), {122, 0, 49, 41}},
      {"Shape8", Member(&TForm1::Shape8), {122, 159, 49, 41}},
      {"Shape1", Member(&TForm1::Shape1), {194, 134, 53, 43}},
      {"Shape10", Member(&TForm1::Shape10), {336, 64, 57, 43}},
      {"Shape2", Member(&TForm1::Shape2), {406, 229, 56, 43}},
      {"Shape3", Member(&TForm1::Shape3), {570, 139, 57, 43}},
      {"Shape4", Member(&TForm1::Shape4), {625, 91, 56, 43}},
      {"Shape5", Member(&TForm1::Shape5), {684, 91, 63, 43}},
      {"Shape9", Member(&TForm1::Shape9), {773, 164, 56, 43}},
      {"UpLBL", Member(&TForm1::UpLBL), {130, 4, 33, 33}},
      {"DownLBL", Member(&TForm1::DownLBL), {130, 163, 33, 33}},
      {"ReverseLBL", Member(&TForm1::ReverseLBL), {204, 139, 33, 33}},
      {"P1LBL", Member(&TForm1::P1LBL), {349, 69, 33, 33}},
      {"HyperLBL", Member(&TForm1::HyperLBL), {417, 233, 33, 33}},
      {"SmartLBL", Member(&TForm1::SmartLBL), {582, 144, 33, 33}},
      {"ThrustLBL", Member(&TForm1::ThrustLBL), {636, 96, 33, 33}},
      {"FireLBL", Member(&TForm1::FireLBL), {699, 96, 33, 33}},
      {"PauseLBL", Member(&TForm1::PauseLBL), {784, 169, 33, 33}},
  };
  for (const Placement& row : placements) {
    SCOPED_TRACE(row.name);
    const TControl& control = *(Form1->*row.control);
    // The name check catches a row that points at the wrong member.
    EXPECT_EQ(control.Name(), row.name);
    EXPECT_EQ(control.Left(), row.bounds.left);
    EXPECT_EQ(control.Top(), row.bounds.top);
    // For AutoSize labels the expected width is measured from the caption in Tahoma at height -13
    // (a character height of 13 pixels), so the row follows whatever Tahoma the platform provides.
    const int width = row.bounds.right == kTextWidth ? TahomaTextExtent(-13, control.Caption()).cx : row.bounds.right;
    EXPECT_EQ(control.Width(), width);
    EXPECT_EQ(control.Height(), row.bounds.bottom);
    // A windowed control's window is where the control says it is (the
    // combo box's edit field takes the height the platform gives it).
    if (auto* windowed = dynamic_cast<const TWinControl*>(&control)) {
      RECT window;
      GetWindowRect(windowed->Handle(), &window);
      // Mapping the two corners converts the screen rectangle into the parent's client
      // coordinates, the frame the row uses.
      MapWindowPoints(nullptr, windowed->Parent()->Handle(), reinterpret_cast<POINT*>(&window), 2);
      EXPECT_EQ(window.left, row.bounds.left);
      EXPECT_EQ(window.top, row.bounds.top);
      EXPECT_EQ(window.right - window.left, width);
      // The combo box's height is left to the platform, so only its left, top and width are
      // compared.
      if (windowed != Form1->LoopsCBO) {
        EXPECT_EQ(window.bottom - window.top, row.bounds.bottom);
      }
    }
  }
}

TEST_F(MainWindowTest, ThePagesFillTheAreaBelowTheFlatButtonTabs) {
  EXPECT_EQ(Form1->ClientWidth(), 872);
  EXPECT_EQ(Form1->ClientHeight(), 658);
  const LONG style = GetWindowLongA(Form1->PC1->Handle(), GWL_STYLE);
  // Both bits must be set for the tabs to show as flat buttons.
  EXPECT_EQ(style & (TCS_BUTTONS | TCS_FLATBUTTONS), TCS_BUTTONS | TCS_FLATBUTTONS);
  // WS_CLIPCHILDREN keeps the tab control from painting over the areas of its pages.
  EXPECT_TRUE(style & WS_CLIPCHILDREN);
  ASSERT_EQ(Form1->PC1->Pages().size(), 2u);
  EXPECT_EQ(Form1->PC1->Pages()[0], Form1->Configuration);
  EXPECT_EQ(Form1->PC1->Pages()[1], Form1->Controls);

  char text[32] = {};
  TCITEMA item = {};
  item.mask = TCIF_TEXT;
  item.pszText = text;
  // cchTextMax is the buffer size in characters, 32 here, which holds either caption.
  item.cchTextMax = sizeof text;
  const char* captions[] = {"Configuration", "Controls"};
  for (int tab = 0; tab < 2; ++tab) {
    SendMessageA(Form1->PC1->Handle(), TCM_GETITEMA, tab, reinterpret_cast<LPARAM>(&item));
    EXPECT_STREQ(text, captions[tab]);
  }

  RECT display;
  GetClientRect(Form1->PC1->Handle(), &display);
  // TCM_ADJUSTRECT with FALSE turns the control's client rectangle into its display area, where
  // every page must sit.
  SendMessageA(Form1->PC1->Handle(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
  for (const TTabSheet* page : Form1->PC1->Pages()) {
    SCOPED_TRACE(page->Name());
    EXPECT_EQ(page->Left(), display.left);
    EXPECT_EQ(page->Top(), display.top);
    // The width is compared with the fixed 864 that the rows above use; only the height comes from
    // the display area.
    EXPECT_EQ(page->Width(), 864);
    EXPECT_EQ(page->Height(), display.bottom - display.top);
  }
  // Right after showing, the first page is in front and the second is hidden.
  EXPECT_EQ(Form1->PC1->ActivePage(), Form1->Configuration);
  EXPECT_TRUE(IsWindowVisible(Form1->Configuration->Handle()));
  EXPECT_FALSE(IsWindowVisible(Form1->Controls->Handle()));
  EXPECT_EQ(SendMessageA(Form1->PC1->Handle(), TCM_GETCURSEL, 0, 0), 0);
}

TEST_F(MainWindowTest, TheButtonsLieAbovePageControlsLowerEdge) {
  // A point of Save inside the page control's last 7 rows belongs to Save
  // (enabled, as after a change: a disabled window is not found at a point).
  Form1->SaveBTN->SetEnabled(true);
  // Save's top is 631 while PC1 ends at 142 + 496 = 638, so (360, 635) lies in both.
  // WindowFromPoint returning Save shows that the button lies above the page control.
  POINT point = {360, 635};
  ClientToScreen(Form1->Handle(), &point);
  EXPECT_EQ(WindowFromPoint(point), Form1->SaveBTN->Handle());
}

TEST_F(MainWindowTest, ChoosingATabBringsItsPageToTheFront) {
  Form1->PC1->SetActivePageIndex(1);
  EXPECT_EQ(Form1->PC1->ActivePage(), Form1->Controls);
  EXPECT_TRUE(IsWindowVisible(Form1->Controls->Handle()));
  EXPECT_FALSE(IsWindowVisible(Form1->Configuration->Handle()));
  EXPECT_EQ(SendMessageA(Form1->PC1->Handle(), TCM_GETCURSEL, 0, 0), 1);

  // An index past the two pages deselects everything: there is no active page, the tab control
  // reports -1, and the Controls page is hidden.
  Form1->PC1->SetActivePageIndex(5);
  EXPECT_EQ(Form1->PC1->ActivePage(), nullptr);
  EXPECT_EQ(SendMessageA(Form1->PC1->Handle(), TCM_GETCURSEL, 0, 0), -1);
  EXPECT_FALSE(IsWindowVisible(Form1->Controls->Handle()));

  // A click on a tab: the platform selects it and tells the window.
  Form1->PC1->SetActivePageIndex(0);
  RECT tab;
  SendMessageA(Form1->PC1->Handle(), TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&tab));
  // The click lands at the middle of tab 1's rectangle, in the tab control's client coordinates.
  const LPARAM inside = MAKELPARAM((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
  SendMessageA(Form1->PC1->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, inside);
  SendMessageA(Form1->PC1->Handle(), WM_LBUTTONUP, 0, inside);
  application_->ProcessMessages();
  EXPECT_EQ(Form1->PC1->ActivePage(), Form1->Controls);
}

TEST_F(MainWindowTest, CtrlTabStepsThroughThePagesAndWrapsAround) {
  // PressKeys goes through the platform's input, which reaches the foreground window's focus. The
  // three presses check stepping forward, wrapping back to the first page, and stepping back with
  // Shift.
  SetForegroundWindow(Form1->Handle());
  Form1->PC1->SetFocus();
  PressKeys({VK_CONTROL, VK_TAB});
  application_->ProcessMessages();
  EXPECT_EQ(Form1->PC1->ActivePage(), Form1->Controls);
  PressKeys({VK_CONTROL, VK_TAB});
  application_->ProcessMessages();
  EXPECT_EQ(Form1->PC1->ActivePage(), Form1->Configuration);
  PressKeys({VK_CONTROL, VK_SHIFT, VK_TAB});
  application_->ProcessMessages();
  EXPECT_EQ(Form1->PC1->ActivePage(), Form1->Controls);
}

// Presses Tab (or Shift+Tab) through the message loop and names the
// control that has the focus afterwards.
std::string PressTab(TApplication& application) {
  HWND focus = GetFocus();
  // The key is posted rather than sent, so the application's loop routes Tab as it would a real
  // key; lParam 1 is a repeat count of one.
  PostMessageA(focus, WM_KEYDOWN, VK_TAB, 1);
  application.ProcessMessages();
  HWND now = GetFocus();
  TWinControl* control = nullptr;
  while (now && !(control = TWinControl::FromHandle(now))) now = GetParent(now);
  return control ? control->Name() : "(none)";
}

TEST_F(MainWindowTest, TabVisitsTheControlsInTabOrderAndSkipsTheHiddenBoxes) {
  EXPECT_FALSE(Form1->HighSkipCHK->Visible());
  EXPECT_FALSE(Form1->MouseShowCHK->Visible());
  EXPECT_FALSE(Form1->vBlankCHK->Visible());
  EXPECT_FALSE(IsWindowVisible(Form1->HighSkipCHK->Handle()));

  // Save is enabled by a change (showing the window disables it).
  Form1->SaveBTN->SetEnabled(true);
  Form1->PC1->SetFocus();
  std::vector<std::string> visited;
  // Starting on PC1, eleven presses come round to PC1 again, and the twelfth repeats the first
  // stop, LoopsCBO, which shows that the cycle wraps.
  for (int press = 0; press < 12; ++press) visited.push_back(PressTab(*application_));
  const std::vector<std::string> expected = {"LoopsCBO",        "CabModeCHK", "Button1",    "PauseCHK",
                                             "Player1StartCHK", "WorldCHK",   "VersionCHK", "Button3",
                                             "SaveBTN",         "Button2",    "PC1",        "LoopsCBO"};
  EXPECT_EQ(visited, expected);

  // Behind the hidden boxes the stored tab order still counts them.
  EXPECT_EQ(Form1->HighSkipCHK->TabOrder(), 4);
  EXPECT_EQ(Form1->Player1StartCHK->TabOrder(), 7);
}

}  // namespace

namespace {

TEST_F(MainWindowTest, TheKeyCaptureDialogIsCreatedHiddenAfterTheMainWindow) {
  EXPECT_EQ(application_->MainForm(), Form1);
  EXPECT_FALSE(IsWindowVisible(PickWinF->Handle()));
  const LONG style = GetWindowLongA(PickWinF->Handle(), GWL_STYLE);
  // The dialog is a popup without a caption, so only its panel shows, filling the 297 by 80 client
  // area.
  EXPECT_TRUE(style & WS_POPUP);
  EXPECT_FALSE(style & WS_CAPTION);
  EXPECT_EQ(PickWinF->ClientWidth(), 297);
  EXPECT_EQ(PickWinF->ClientHeight(), 80);
  EXPECT_EQ(PickWinF->Panel1->Width(), 297);
  EXPECT_EQ(PickWinF->Panel1->Height(), 80);
  EXPECT_EQ(PickWinF->Panel1->Caption(), "Press a Key for the control....");
  EXPECT_FALSE(PickWinF->Panel1->TabStop());
  // Both windows belong to the application's hidden window, which carries
  // the title: the executable's name without its extension.
  EXPECT_EQ(GetWindow(Form1->Handle(), GW_OWNER), application_->Handle());
  EXPECT_EQ(GetWindow(PickWinF->Handle(), GW_OWNER), application_->Handle());
  EXPECT_EQ(application_->Title(), "launcher_main_window_test");
}

}  // namespace
