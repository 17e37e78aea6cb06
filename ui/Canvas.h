// A drawing surface over a device context that someone else owns (the paint
// of the parent window), with its own font, pen and brush.
#pragma once

#include <windows.h>

#include <string_view>

#include "ui/DrawingTools.h"

class TCanvas {
 public:
  explicit TCanvas(HDC dc = nullptr) : dc_(dc) {}

  // The device context; raises EInvalidOperation "Canvas does not allow
  // drawing" when there is none.
  HDC Handle() const;

  // The text font, borrowed from its owner (a control) for the drawing; the
  // text colour starts as the font's.
  void SetFont(const TFont& font);
  void SetTextColor(TColor color) { textColor_ = color; }
  TPen Pen;
  TBrush Brush;

  // Fills with the brush (a clear brush fills nothing).
  void FillRect(const RECT& rect);
  // Figures outlined with the pen and filled with the brush, right and
  // bottom edges exclusive.
  void Rectangle(int left, int top, int right, int bottom);
  void RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);
  void Ellipse(int left, int top, int right, int bottom);
  // DrawTextA in the font and the text colour; returns the text height.
  // With DT_CALCRECT only measures, into `rect`.
  int DrawText(std::string_view text, RECT& rect, UINT flags);
  // The size of a text in the font.
  SIZE TextExtent(std::string_view text);
  // A frame one pixel wide: `topLeft` colour on the top and left edges.
  void Frame3D(RECT& rect, TColor topLeft, TColor bottomRight, int width);

 private:
  HDC dc_;
  const TFont* font_ = nullptr;
  TColor textColor_ = clWindowText;
};
