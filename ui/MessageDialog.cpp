/*
 * Builds a message dialog measured in the platform's message font. Margins, spacing and button
 * sizes come from the font's dialog units, and the text wraps at half the screen width beside an
 * optional 32 x 32 system icon. ShowMessageDialogAt runs the dialog through RunModal and returns
 * the modal result of the pressed button. The keyboard can click the default, cancel or
 * accelerator button.
 */
#include "ui/MessageDialog.h"

#include <algorithm>

#include "ui/Application.h"
#include "ui/DialogStrings.h"
#include "ui/Modal.h"
#include "ui/StoredLayout.h"

namespace {

struct ButtonKind {
  const char* name;
  TModalResult result;
};
// Indexed by DialogButton: each button's component name and the modal result it closes the dialog
// with. Help has mrNone, so it closes nothing.
constexpr ButtonKind kButtonKinds[kDialogButtonCount] = {
    {"Yes", mrYes},     {"No", mrNo},         {"OK", mrOk},   {"Cancel", mrCancel},   {"Abort", mrAbort},
    {"Retry", mrRetry}, {"Ignore", mrIgnore}, {"All", mrAll}, {"NoToAll", mrNoToAll}, {"YesToAll", mrYesToAll},
    {"Help", mrNone},
};
// The system icon of each kind with an icon (dkCustom has none).
const char* const kKindIcons[] = {IDI_EXCLAMATION, IDI_HAND, IDI_ASTERISK, IDI_QUESTION};

// The caption width of each button plus 8, or 0 until first measured. The values are shared by
// every dialog in the process.
int buttonWidths[kDialogButtonCount] = {};

// Loads a string resource of the executable, at most 255 characters long. A missing resource gives
// an empty string.
std::string LoadResourceString(UINT id) {
  char text[256] = {};
  const int length = LoadStringA(GetModuleHandleA(nullptr), id, text, sizeof text);
  return std::string(text, length > 0 ? static_cast<size_t>(length) : 0);
}

// The platform's message-box font; the default font when it cannot be had.
TFont MessageFont() {
  TFont font;
  GetNonClientFont(&NONCLIENTMETRICSA::lfMessageFont, font);
  return font;
}

// Tests bit `button` of a set built by ButtonSet.
bool HasButton(DialogButtons buttons, int button) { return buttons & (1u << button); }

// Finds the first accelerator in a caption, skipping each doubled ampersand, and compares its
// letter with the key ignoring case: "Save && &Quit" matches 'q'. Only the first single ampersand
// counts, and a trailing one is ignored.
bool ShortcutMatches(const std::string& caption, char key) {
  for (size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    char a[2] = {caption[i + 1], 0};
    char b[2] = {key, 0};
    return lstrcmpiA(a, b) == 0;
  }
  return false;
}

}  // namespace

// Draws only the icon, in place of any picture. With no icon, nothing is drawn.
void TIconImage::Paint(TCanvas& canvas) {
  if (icon_) DrawIconEx(canvas.Handle(), 0, 0, icon_, 32, 32, 0, nullptr, DI_NORMAL);
}

const int* ButtonWidthCache() { return buttonWidths; }

TMessageForm::TMessageForm(const std::string& text, DialogKind kind, DialogButtons buttons)
    : TForm("MessageForm", "TMessageForm") {
  SetFont(MessageFont());

  // Dialog units from the average character of the font.
  WindowDC screen;
  SelectedObject font(screen.Get(), Font().Handle());
  static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  SIZE alphabet = {};
  GetTextExtentPointA(screen.Get(), kAlphabet, 52, &alphabet);
  // Example: an alphabet 416 pixels wide and 16 high gives unitX 8 and unitY 16. That makes
  // marginX 16, marginY 16, spacingX 20 and spacingY 20, with buttons at least 100 x 28 and 8
  // apart.
  const int unitX = alphabet.cx / 52;
  const int unitY = alphabet.cy;
  const int marginX = MulDiv(8, unitX, 4);
  const int marginY = MulDiv(8, unitY, 8);
  const int spacingX = MulDiv(10, unitX, 4);
  const int spacingY = MulDiv(10, unitY, 8);
  const int buttonHeight = MulDiv(14, unitY, 8);
  const int buttonSpacing = MulDiv(4, unitX, 4);

  std::string captions[kDialogButtonCount];
  // All buttons share one width: the larger of 50 dialog units and the widest cached caption among
  // the buttons asked for.
  int buttonWidth = MulDiv(50, unitX, 4);
  int buttonCount = 0;
  for (int b = 0; b < kDialogButtonCount; ++b) {
    if (!HasButton(buttons, b)) continue;
    ++buttonCount;
    captions[b] = LoadResourceString(IDS_BUTTON_FIRST + b);
    if (buttonWidths[b] == 0) {
      RECT rect = {};
      DrawTextA(screen.Get(), captions[b].c_str(), -1, &rect, DT_CALCRECT | DT_SINGLELINE | DT_LEFT);
      buttonWidths[b] = rect.right - rect.left + 8;
    }
    buttonWidth = std::max(buttonWidth, buttonWidths[b]);
  }

  // The width limit makes long text wrap, and DT_CALCRECT returns the size of the wrapped text.
  RECT textRect = {0, 0, GetSystemMetrics(SM_CXSCREEN) / 2, 0};
  DrawTextA(screen.Get(), text.c_str(), static_cast<int>(text.size()) + 1, &textRect,
            DT_CALCRECT | DT_EXPANDTABS | DT_WORDBREAK);
  const int textWidth = textRect.right;
  const int textHeight = textRect.bottom;

  const bool hasIcon = kind != dkCustom;
  const int iconTextWidth = hasIcon ? textWidth + 32 + spacingX : textWidth;
  const int iconTextHeight = hasIcon ? std::max(textHeight, 32) : textHeight;
  // Example: two buttons 100 wide and 8 apart make a row of 208. The client width is the wider of
  // the row and the icon-and-text block, plus both margins.
  const int rowWidth = buttonCount > 0 ? buttonCount * buttonWidth + (buttonCount - 1) * buttonSpacing : 0;
  const int clientWidth = std::max(iconTextWidth, rowWidth) + 2 * marginX;
  const int clientHeight = iconTextHeight + buttonHeight + spacingY + 2 * marginY;

  ReadLayout([&](TLayoutReader& r) {
    r.Window(*this)
        .BorderStyle(bsDialog)
        .Color(clBtnFace)
        .Caption(kind == dkCustom ? Application->Title() : LoadResourceString(IDS_KIND_FIRST + kind))
        .ClientSize(clientWidth, clientHeight);
    if (hasIcon) {
      r.Add(Image, "Image", *this).Bounds(marginX, marginY, 32, 32);
      Image->SetIcon(LoadIconA(nullptr, kKindIcons[kind]));
    }
    r.Add(Message, "Message", *this)
        .Bounds(iconTextWidth - textWidth + marginX, marginY, textWidth, textHeight)
        .AutoSize(false)
        .Caption(text);
    Message->SetWordWrap(true);

    // If none of OK, Yes or Retry is asked for, no button is the default. If none of Cancel, No or
    // OK is asked for, no button is the cancel button.
    const int defaultButton = HasButton(buttons, dbOK) ? dbOK : HasButton(buttons, dbYes) ? dbYes : dbRetry;
    const int cancelButton = HasButton(buttons, dbCancel) ? dbCancel : HasButton(buttons, dbNo) ? dbNo : dbOK;
    // The row is centred, with the buttons placed in DialogButton order.
    int x = (clientWidth - rowWidth) / 2;
    for (int b = 0; b < kDialogButtonCount; ++b) {
      if (!HasButton(buttons, b)) continue;
      r.Add(Buttons[b], kButtonKinds[b].name, *this)
          .Bounds(x, iconTextHeight + marginY + spacingY, buttonWidth, buttonHeight)
          .Caption(captions[b]);
      Buttons[b]->SetModalResult(kButtonKinds[b].result);
      Buttons[b]->SetDefault(b == defaultButton);
      Buttons[b]->SetCancel(b == cancelButton);
      x += buttonWidth + buttonSpacing;
    }
  });

  // Centres the finished window on the primary screen, keeping the size the layout gave it.
  const RECT bounds = BoundsRect();
  const int width = bounds.right - bounds.left;
  const int height = bounds.bottom - bounds.top;
  SetBounds(GetSystemMetrics(SM_CXSCREEN) / 2 - width / 2, GetSystemMetrics(SM_CYSCREEN) / 2 - height / 2, width,
            height);
}

TButton* TMessageForm::DefaultButton() const {
  for (TButton* button : Buttons) {
    if (button && button->Default()) return button;
  }
  return nullptr;
}

TButton* TMessageForm::CancelButton() const {
  for (TButton* button : Buttons) {
    if (button && button->Cancel()) return button;
  }
  return nullptr;
}

// Enter clicks the default button (a focused button takes Enter itself,
// before the form), Escape the cancel button; the arrows move the focus round
// the buttons as Tab does.
bool TMessageForm::DialogKey(WPARAM key) {
  const bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0, alt = GetKeyState(VK_MENU) < 0;
  switch (key) {
    case VK_RETURN:
    case VK_ESCAPE: {
      // Enter or Escape with a modifier held is not taken. Neither is a key whose role no button
      // has.
      if (shift || ctrl || alt) return false;
      TButton* target = key == VK_ESCAPE ? CancelButton() : DefaultButton();
      if (!target) return false;
      target->Click();
      return true;
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
      if (alt) return false;
      // Right and down move the focus forward, left and up move it back.
      SelectNext(key == VK_RIGHT || key == VK_DOWN);
      return true;
    default:
      return TForm::DialogKey(key);
  }
}

// A button's accelerator letter, alone or with Alt, clicks it.
bool TMessageForm::DialogChar(char key) {
  // Ctrl with a letter is left to other handlers. Buttons are tried in DialogButton order, and the
  // first match wins.
  if (GetKeyState(VK_CONTROL) < 0) return false;
  for (TButton* button : Buttons) {
    if (button && ShortcutMatches(button->Caption(), key)) {
      button->Click();
      return true;
    }
  }
  return false;
}

std::unique_ptr<TMessageForm> BuildMessageDialog(const std::string& text, DialogKind kind, DialogButtons buttons) {
  return std::make_unique<TMessageForm>(text, kind, buttons);
}

TModalResult ShowMessageDialogAt(const std::string& text, DialogKind kind, DialogButtons buttons, int helpContext,
                                 int x, int y, const std::string& helpFile) {
  std::unique_ptr<TMessageForm> dialog = BuildMessageDialog(text, kind, buttons);
  dialog->HelpContext = helpContext;
  dialog->HelpFile = helpFile;
  const RECT bounds = dialog->BoundsRect();
  // Either coordinate, when given, moves the dialog; a coordinate not given keeps the centred
  // position from the build.
  if (x >= 0 || y >= 0) {
    dialog->SetBounds(x >= 0 ? x : bounds.left, y >= 0 ? y : bounds.top, bounds.right - bounds.left,
                      bounds.bottom - bounds.top);
  } else {
    dialog->SetPosition(poScreenCenter);
  }
  return RunModal(*dialog);
}

TModalResult ShowMessageDialog(const std::string& text, DialogKind kind, DialogButtons buttons, int helpContext) {
  return ShowMessageDialogAt(text, kind, buttons, helpContext, -1, -1, "");
}

void ShowInfoMessage(const std::string& text) { ShowMessageDialogAt(text, dkCustom, ButtonSet({dbOK}), 0, -1, -1, ""); }
