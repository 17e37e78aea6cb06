// The PNG picture kind: a picture decoded and drawn by GDI+. It is
// registered under the class name "TdxPNGImage" only when GDI+ is available.
#pragma once

#include <memory>

#include "ui/Graphic.h"
#include "ui/dxGPImage.h"

class TdxPNGImage : public TGraphic {
 public:
  static const TGraphicClass Class;
  const TGraphicClass& ClassType() const override { return Class; }

  // Decodes the bytes from the stream's position to its end into a new
  // decoded image, which replaces the current one.
  void LoadFromStream(TMemoryStream& stream) override;
  // Appends the decoded image encoded as PNG; nothing without one.
  void SaveToStream(TMemoryStream& stream) const override;
  // Draws the whole picture scaled into `rect` on a fresh GDI+ surface. An
  // enlarged dimension leaves its last source column or row out, so the
  // scaling has a neighbour to blend with at the far edge. Nothing is drawn
  // into a rectangle without area.
  void Draw(HDC dc, const RECT& rect) const override;

  // The decoded image's size as GDI+ reports it, truncated; 0 without one.
  int Width() const override;
  int Height() const override;
  // Always, whatever is set: the parent paints its background first.
  bool Transparent() const override { return true; }

  // From a TdxPNGImage: a copy of its decoded image; from a TBitmap: an
  // image built from the bitmap's pixels.
  void Assign(const TGraphic& source) override;
  // Into a TBitmap: a 32-bit Windows bitmap of the image.
  void AssignTo(TGraphic& dest) const override;

  TdxGPImage* Image() const { return image_.get(); }
  void SetImage(std::unique_ptr<TdxGPImage> image);

 private:
  std::unique_ptr<TdxGPImage> image_;
};

// The start of the PNG picture module in the module list: starts GDI+ and,
// when it is available, finds the PNG encoder and registers the PNG kind.
void dxGDIPlusClassesInitialize();
// Takes the module's finalise procedure out of the list and runs it, which
// removes the PNG kind from the registry.
void dxGDIPlusClassesFinalize();
