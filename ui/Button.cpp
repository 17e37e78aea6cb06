#include "ui/Button.h"

#include <functional>

namespace {

void ForEachButton(TWinControl& parent, const std::function<void(TButton&)>& action) {
  for (TWinControl* child : parent.WinControls()) {
    if (auto* button = dynamic_cast<TButton*>(child)) action(*button);
    ForEachButton(*child, action);
  }
}

}  // namespace

TButton::TButton(std::string name) : TWinControl(std::move(name)) {
  controlStyle_ = csDoubleClicks;
  width_ = 75;
  height_ = 25;
  SetTabStop(true);
}

void TButton::FillCreateParams(CreateParams& params) const {
  params.className = "TButton";
  params.baseClassName = "BUTTON";
  params.style = WS_CHILD | WS_CLIPSIBLINGS | (default_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
}

void TButton::SetDefault(bool isDefault) {
  default_ = isDefault;
  DrawAsDefault(isDefault);
}

void TButton::DrawAsDefault(bool asDefault) {
  if (HWND window = Handle()) SendMessageA(window, BM_SETSTYLE, asDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

void TButton::Click() {
  // The form's result first: the click handler may still change it.
  if (modalResult_ != mrNone) {
    if (TCustomForm* form = GetParentForm(*this)) form->SetModalResult(modalResult_);
  }
  TWinControl::Click();
}

bool TButton::DialogKey(WPARAM key) {
  if (key != VK_RETURN || GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) {
    return false;
  }
  Click();
  return true;
}

void TButton::Command(WORD code) {
  if (code == BN_CLICKED) Click();
}

// One button of a form looks like the default at a time: the focused one
// while a button has the focus, else the form's default button.
LRESULT TButton::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  TCustomForm* form = GetParentForm(*this);
  if (message == WM_SETFOCUS && form) {
    ForEachButton(*form, [this](TButton& button) { button.DrawAsDefault(&button == this); });
  } else if (message == WM_KILLFOCUS && form) {
    // A button that takes the focus draws the look itself.
    if (!dynamic_cast<TButton*>(FromHandle(reinterpret_cast<HWND>(wParam)))) {
      ForEachButton(*form, [](TButton& button) { button.DrawAsDefault(button.default_); });
    }
  }
  return TWinControl::WndProc(message, wParam, lParam);
}
