#include "ui/Button.h"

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

void TButton::Command(WORD code) {
  if (code == BN_CLICKED) Click();
}

LRESULT TButton::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETFOCUS) {
    DrawAsDefault(true);
  } else if (message == WM_KILLFOCUS) {
    DrawAsDefault(default_);
  }
  return TWinControl::WndProc(message, wParam, lParam);
}
