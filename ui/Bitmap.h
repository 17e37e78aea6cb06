// The Windows bitmap picture kind ("bmp"), held as a device-independent
// bitmap section.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/Graphic.h"
#include "ui/Handles.h"

// The header of a top-down 32-bit device-independent bitmap of
// `width` × `height` pixels.
BITMAPINFO TopDown32(int width, int height);

class TBitmap : public TGraphic {
 public:
  static const TGraphicClass Class;
  const TGraphicClass& ClassType() const override { return Class; }

  // Reads a BMP file (uncompressed or bit-field pixels, 1 to 32 bits per
  // pixel); raises EReadError "Bitmap image is not valid" for anything else.
  void LoadFromStream(TMemoryStream& stream) override;
  // Writes a 32-bit BMP file; nothing when the bitmap is empty.
  void SaveToStream(TMemoryStream& stream) const override;
  void Draw(HDC dc, const RECT& rect) const override;

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  // Bits per pixel of the data the bitmap was made from.
  int BitsPerPixel() const { return bitsPerPixel_; }
  HBITMAP Handle() const { return bitmap_.Get(); }

  // Takes ownership of `bitmap`, a bitmap of `bitsPerPixel` bits per pixel.
  void SetHandle(BitmapHandle bitmap, int bitsPerPixel);
  // The pixels as top-down rows of 32-bit values (blue, green, red, and a
  // fourth byte that only 32-bit bitmaps fill).
  std::vector<uint32_t> Pixels32() const;

  void Assign(const TGraphic& source) override;

 private:
  BitmapHandle bitmap_;
  int width_ = 0;
  int height_ = 0;
  int bitsPerPixel_ = 0;
};
