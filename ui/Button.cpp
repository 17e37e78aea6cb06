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
  params.style = WS_CHILD | WS_CLIPSIBLINGS | BS_PUSHBUTTON;
}

void TButton::Command(WORD code) {
  if (code == BN_CLICKED) Click();
}
