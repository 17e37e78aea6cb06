// The font, pen and brush of a control or canvas. Each creates its GDI
// object when first asked for its handle and again after a change.
#pragma once

#include <string>

#include "ui/Colors.h"
#include "ui/Handles.h"

enum TFontStyle { fsBold = 1 };

class TFont {
 public:
  TFont() = default;
  // Copies the attributes; each copy creates its own handle.
  TFont(const TFont& other) { Assign(other); }
  TFont& operator=(const TFont& other) {
    if (this != &other) Assign(other);
    return *this;
  }

  const std::string& Name() const { return name_; }
  void SetName(std::string name);
  // Character height in pixels, negative as stored (-13 for 13 pixels).
  int Height() const { return height_; }
  void SetHeight(int height);
  // Size in points at the screen's resolution, rounded.
  int Size() const;
  void SetSize(int points);
  bool Bold() const { return bold_; }
  void SetBold(bool bold);
  TColor Color() const { return color_; }
  void SetColor(TColor color) { color_ = color; }
  void SetCharset(BYTE charset);

  void Assign(const TFont& other);
  HFONT Handle() const;

 private:
  std::string name_ = "MS Sans Serif";
  int height_ = -11;
  bool bold_ = false;
  BYTE charset_ = DEFAULT_CHARSET;
  TColor color_ = clWindowText;
  mutable FontHandle handle_;
};

// Sets `font` to one of the platform's non-client fonts (for example
// &NONCLIENTMETRICSA::lfMessageFont); false, leaving it unchanged, when the
// platform does not give them.
bool GetNonClientFont(LOGFONTA NONCLIENTMETRICSA::*which, TFont& font);

enum TPenStyle { psSolid };

class TPen {
 public:
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  int Width() const { return width_; }
  void SetWidth(int width);
  HPEN Handle() const;

 private:
  TColor color_ = clBlack;
  int width_ = 1;
  mutable PenHandle handle_;
};

enum TBrushStyle { bsSolid, bsClear };

class TBrush {
 public:
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  TBrushStyle Style() const { return style_; }
  void SetStyle(TBrushStyle style);
  HBRUSH Handle() const;

 private:
  TColor color_ = clWhite;
  TBrushStyle style_ = bsSolid;
  mutable BrushHandle handle_;
};
