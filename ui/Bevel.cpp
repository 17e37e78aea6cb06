/*
 * Paints the bevel as a one-pixel three-dimensional frame round its client area, its two colours
 * swapped between lowered and raised; spacers paint nothing.
 */
#include "ui/Bevel.h"

TBevel::TBevel(std::string name) : TGraphicControl(std::move(name)) {
  width_ = 50;
  height_ = 50;
}

void TBevel::SetShape(TBevelShape shape) {
  shape_ = shape;
  Invalidate();
}

void TBevel::Paint(TCanvas& canvas) {
  if (shape_ == bsSpacer) return;
  RECT rect = ClientRect();
  const bool lowered = style_ == bsLowered;
  canvas.Frame3D(rect, lowered ? clBtnShadow : clBtnHighlight, lowered ? clBtnHighlight : clBtnShadow, 1);
}
