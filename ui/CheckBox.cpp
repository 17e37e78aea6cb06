#include "ui/CheckBox.h"

TCheckBox::TCheckBox(std::string name) : TWinControl(std::move(name)) {
  controlStyle_ = csDoubleClicks;
  width_ = 97;
  height_ = 17;
  SetTabStop(true);
}

void TCheckBox::FillCreateParams(CreateParams& params) const {
  params.className = "TCheckBox";
  params.baseClassName = "BUTTON";
  // Not an automatic box: the state changes only through SetChecked.
  params.style = WS_CHILD | WS_CLIPSIBLINGS | BS_CHECKBOX;
}

void TCheckBox::SetChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  SendMessageA(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  Click();
}

void TCheckBox::Command(WORD code) {
  if (code == BN_CLICKED) SetChecked(!checked_);
}
