/*
 * Draws through a device context it does not own, selecting the pen, brush and font only for each
 * call. Handle() is the one check that a context exists, so every drawing method calls it first
 * and then uses dc_ directly. Text uses the colour set last; SetFont resets it to the font's.
 */
#include "ui/Canvas.h"

#include "base/Exception.h"

HDC TCanvas::Handle() const {
  if (!dc_) throw EInvalidOperation("Canvas does not allow drawing");
  return dc_;
}

void TCanvas::FillRect(const RECT& rect) {
  if (Brush.Style() == bsClear) return;
  ::FillRect(Handle(), &rect, Brush.Handle());
}

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
  // Handle() comes first so a canvas without a context raises before dc_ is used below.
  SelectedObject pen(Handle(), Pen.Handle());
  SelectedObject brush(dc_, Brush.Handle());
  ::Rectangle(dc_, left, top, right, bottom);
}

void TCanvas::RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) {
  SelectedObject pen(Handle(), Pen.Handle());
  SelectedObject brush(dc_, Brush.Handle());
  ::RoundRect(dc_, left, top, right, bottom, cornerWidth, cornerHeight);
}

void TCanvas::Ellipse(int left, int top, int right, int bottom) {
  SelectedObject pen(Handle(), Pen.Handle());
  SelectedObject brush(dc_, Brush.Handle());
  ::Ellipse(dc_, left, top, right, bottom);
}

void TCanvas::SetFont(const TFont& font) {
  font_ = &font;
  textColor_ = font.Color();
}

int TCanvas::DrawText(std::string_view text, RECT& rect, UINT flags) {
  // Without a font from SetFont, the text keeps whatever font the context already holds.
  SelectedObject font(Handle(), font_ ? font_->Handle() : GetCurrentObject(dc_, OBJ_FONT));
  ::SetTextColor(dc_, ColorToRGB(textColor_));
  // A clear brush leaves the background under the text; any other brush paints it in the brush
  // colour.
  if (Brush.Style() == bsClear) {
    SetBkMode(dc_, TRANSPARENT);
  } else {
    SetBkMode(dc_, OPAQUE);
    SetBkColor(dc_, ColorToRGB(Brush.Color()));
  }
  return ::DrawTextA(dc_, text.data(), static_cast<int>(text.size()), &rect, flags);
}

SIZE TCanvas::TextExtent(std::string_view text) {
  SelectedObject font(Handle(), font_ ? font_->Handle() : GetCurrentObject(dc_, OBJ_FONT));
  SIZE size = {};
  GetTextExtentPoint32A(dc_, text.data(), static_cast<int>(text.size()), &size);
  return size;
}

// Draws `width` nested rings, shrinking `rect` by one pixel a side per ring, so the caller gets
// the inner rectangle back: {0,0,10,10} with width 2 ends as {2,2,8,8}. Top and left strips stop
// one pixel short, so both far corners take the bottom-right colour.
void TCanvas::Frame3D(RECT& rect, TColor topLeft, TColor bottomRight, int width) {
  HDC dc = Handle();
  for (int i = 0; i < width; ++i) {
    BrushHandle light(CreateSolidBrush(ColorToRGB(topLeft)));
    BrushHandle dark(CreateSolidBrush(ColorToRGB(bottomRight)));
    const RECT top = {rect.left, rect.top, rect.right - 1, rect.top + 1};
    const RECT left = {rect.left, rect.top, rect.left + 1, rect.bottom - 1};
    const RECT bottom = {rect.left, rect.bottom - 1, rect.right, rect.bottom};
    const RECT right = {rect.right - 1, rect.top, rect.right, rect.bottom};
    ::FillRect(dc, &top, light.Get());
    ::FillRect(dc, &left, light.Get());
    ::FillRect(dc, &bottom, dark.Get());
    ::FillRect(dc, &right, dark.Get());
    InflateRect(&rect, -1, -1);
  }
}
