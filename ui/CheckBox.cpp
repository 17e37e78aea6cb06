#include "ui/CheckBox.h"

#include "ui/Canvas.h"
#include "ui/Handles.h"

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

// The layout's widths may be short of the captions: the platform's Tahoma
// can be wider than the one the layout was made with, and scaled, the font
// grows a little faster than the bounds, which follow the text height. A
// caption that does not fit beside the check mark wraps onto more lines,
// and the box grows down to hold them.
void TCheckBox::Loaded() {
  TWinControl::Loaded();
  WindowDC screen;
  TCanvas canvas(screen.Get());
  canvas.SetFont(Font());
  const SIZE figure = canvas.TextExtent("0");
  // The platform draws the caption from half a figure right of the mark.
  RECT caption = {0, 0, Width() - GetSystemMetrics(SM_CXMENUCHECK) - figure.cx / 2, 0};
  canvas.DrawText(Caption(), caption, DT_CALCRECT | DT_WORDBREAK);
  if (caption.bottom <= figure.cy) return;
  SetWindowLongA(Handle(), GWL_STYLE, GetWindowLongA(Handle(), GWL_STYLE) | BS_MULTILINE);
  SetBounds(Left(), Top(), Width(), Height() + caption.bottom - figure.cy);
}
