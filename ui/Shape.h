// A figure (rectangle, rounded rectangle, ellipse) drawn with its own pen and
// brush, without a window of its own.
#pragma once

#include "ui/Control.h"

enum TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };

class TShape : public TGraphicControl {
 public:
  explicit TShape(std::string name);

  void SetShape(TShapeType shape);
  const TPen& Pen() const { return pen_; }
  void SetPenWidth(int width);
  const TBrush& Brush() const { return brush_; }
  void SetBrushColor(TColor color);

  void Paint(TCanvas& canvas) override;

 private:
  TShapeType shape_ = stRectangle;
  TPen pen_;
  TBrush brush_;
};
