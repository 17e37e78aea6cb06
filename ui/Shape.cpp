/*
 * Paints a figure inside the control's bounds with the shape's own pen and brush, inset so that
 * the pen stays within the bounds.
 */
#include "ui/Shape.h"

#include <algorithm>

TShape::TShape(std::string name) : TGraphicControl(std::move(name)) {
  width_ = 65;
  height_ = 65;
}

void TShape::SetShape(TShapeType shape) {
  shape_ = shape;
  Invalidate();
}

void TShape::SetPenWidth(int width) {
  pen_.SetWidth(width);
  Invalidate();
}

void TShape::SetBrushColor(TColor color) {
  brush_.SetColor(color);
  Invalidate();
}

void TShape::Paint(TCanvas& canvas) {
  canvas.Pen.SetColor(pen_.Color());
  canvas.Pen.SetWidth(pen_.Width());
  canvas.Brush.SetColor(brush_.Color());
  canvas.Brush.SetStyle(brush_.Style());
  // The pen straddles the outline: keep all of it inside the bounds.
  const int penWidth = pen_.Width();
  int x = penWidth / 2;
  int y = x;
  // Example: a control 65 wide with a 3-pixel pen gives x 1 and width 63; with a 1-pixel pen it
  // gives x 0 and width 65.
  int width = Width() - penWidth + 1;
  int height = Height() - penWidth + 1;
  if (penWidth == 0) {
    --width;
    --height;
  }
  const int side = std::min(width, height);
  if (shape_ == stSquare || shape_ == stRoundSquare || shape_ == stCircle) {
    // The square kinds take the shorter side and centre it: 100 by 60 with a 1-pixel pen gives
    // side 60 and moves x by 20.
    x += (width - side) / 2;
    y += (height - side) / 2;
    width = height = side;
  }
  switch (shape_) {
    case stRectangle:
    case stSquare:
      canvas.Rectangle(x, y, x + width, y + height);
      break;
    case stRoundRect:
    case stRoundSquare:
      canvas.RoundRect(x, y, x + width, y + height, side / 4, side / 4);
      break;
    case stEllipse:
    case stCircle:
      canvas.Ellipse(x, y, x + width, y + height);
      break;
  }
}
