/*
 * Fonts, pens and brushes hold their settings and create the GDI object only when Handle() is
 * asked for it. Every setter drops the cached handle, so the next Handle() builds one from the
 * current settings. A font's size in points is derived from its pixel height at the screen's
 * resolution, and GetNonClientFont copies one of the system's window fonts into a TFont.
 */
#include "ui/DrawingTools.h"

#include <cstddef>

#include "ui/Screen.h"

void TFont::SetName(std::string name) {
  name_ = std::move(name);
  handle_.Reset();
}

void TFont::SetHeight(int height) {
  height_ = height;
  handle_.Reset();
}

// A negative height is the character height in pixels: at 96 pixels per inch, height -16 gives 12
// points, and SetSize(12) gives -16 again.
int TFont::Size() const { return -MulDiv(height_, 72, ScreenPixelsPerInch()); }

void TFont::SetSize(int points) { SetHeight(-MulDiv(points, ScreenPixelsPerInch(), 72)); }

void TFont::SetBold(bool bold) {
  bold_ = bold;
  handle_.Reset();
}

void TFont::SetCharset(BYTE charset) {
  charset_ = charset;
  handle_.Reset();
}

// Copies every setting but not the handle; each font creates its own.
void TFont::Assign(const TFont& other) {
  name_ = other.name_;
  height_ = other.height_;
  bold_ = other.bold_;
  charset_ = other.charset_;
  color_ = other.color_;
  handle_.Reset();
}

HFONT TFont::Handle() const {
  if (!handle_) {
    LOGFONTA font = {};
    font.lfHeight = height_;
    font.lfWeight = bold_ ? FW_BOLD : FW_NORMAL;
    font.lfCharSet = charset_;
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = DEFAULT_PITCH;
    // A face name longer than the field is cut to LF_FACESIZE - 1 characters.
    lstrcpynA(font.lfFaceName, name_.c_str(), LF_FACESIZE);
    handle_.Reset(CreateFontIndirectA(&font));
  }
  return handle_.Get();
}

// `which` picks the font in the metrics, such as &NONCLIENTMETRICSA::lfMessageFont. On failure it
// returns false before any setter runs, leaving `font` unchanged.
bool GetNonClientFont(LOGFONTA NONCLIENTMETRICSA::*which, TFont& font) {
  NONCLIENTMETRICSA metrics = {};
  // The structure as it was before the padded border was added (340 bytes),
  // which every version of the platform accepts.
  metrics.cbSize = offsetof(NONCLIENTMETRICSA, iPaddedBorderWidth);
  if (!SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0)) return false;
  const LOGFONTA& chosen = metrics.*which;
  font.SetName(chosen.lfFaceName);
  font.SetHeight(chosen.lfHeight);
  font.SetBold(chosen.lfWeight >= FW_BOLD);
  font.SetCharset(chosen.lfCharSet);
  return true;
}

void TPen::SetColor(TColor color) {
  color_ = color;
  handle_.Reset();
}

void TPen::SetWidth(int width) {
  width_ = width;
  handle_.Reset();
}

HPEN TPen::Handle() const {
  if (!handle_) handle_.Reset(CreatePen(PS_SOLID, width_, ColorToRGB(color_)));
  return handle_.Get();
}

void TBrush::SetColor(TColor color) {
  color_ = color;
  // Giving a colour makes the brush solid again, so a clear brush fills after SetColor.
  style_ = bsSolid;
  handle_.Reset();
}

void TBrush::SetStyle(TBrushStyle style) {
  style_ = style;
  handle_.Reset();
}

HBRUSH TBrush::Handle() const {
  if (!handle_) {
    handle_.Reset(style_ == bsClear ? static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))
                                    : CreateSolidBrush(ColorToRGB(color_)));
  }
  return handle_.Get();
}
