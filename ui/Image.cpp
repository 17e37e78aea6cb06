/*
 * A windowless control that draws its picture holder's graphic stretched, centred or at the
 * top-left corner. Every change of the picture, and each setter, runs PictureChanged.
 * PictureChanged resizes the control under AutoSize, works out whether the control is opaque and
 * asks for a repaint. Paint then hands the graphic the rectangle from DestRect.
 */
#include "ui/Image.h"

TImage::TImage(std::string name) : TGraphicControl(std::move(name)) {
  width_ = 105;
  height_ = 105;
  picture_.OnChange = [this] { PictureChanged(); };
}

void TImage::SetStretch(bool stretch) {
  stretch_ = stretch;
  PictureChanged();
}

void TImage::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  // Turning AutoSize off leaves the current bounds as they are.
  if (autoSize_) PictureChanged();
}

void TImage::SetCenter(bool center) {
  center_ = center;
  PictureChanged();
}

void TImage::SetTransparent(bool transparent) {
  transparent_ = transparent;
  PictureChanged();
}

void TImage::SetBounds(int left, int top, int width, int height) {
  // A picture with no width or height leaves the asked bounds unchanged, and under alClient
  // neither dimension is overridden.
  if (autoSize_ && picture_.Width() > 0 && picture_.Height() > 0) {
    const TAlign align = Align();
    if (align == alNone || align == alLeft || align == alRight) width = picture_.Width();
    if (align == alNone || align == alTop || align == alBottom) height = picture_.Height();
  }
  TGraphicControl::SetBounds(left, top, width, height);
}

void TImage::Invalidate() {
  // Drawing may change the graphic's state; that needs no second paint.
  if (!drawing_) TGraphicControl::Invalidate();
}

void TImage::PictureChanged() {
  if (autoSize_ && picture_.Width() > 0 && picture_.Height() > 0) {
    SetBounds(Left(), Top(), picture_.Width(), picture_.Height());
  }
  // Opaque only when the graphic covers the whole rectangle with no holes, so
  // the parent need not paint its background under it.
  bool opaque = false;
  if (TGraphic* graphic = picture_.Graphic()) {
    graphic->SetTransparent(transparent_);
    // Example: without Stretch, a 100 x 80 graphic in a 105 x 105 control leaves a border
    // uncovered, so the control stays non-opaque. The graphic's own Transparent is read back,
    // because the graphic may not take the value set.
    opaque = !graphic->Transparent() && (stretch_ || (picture_.Width() >= Width() && picture_.Height() >= Height()));
  }
  if (opaque) {
    controlStyle_ |= csOpaque;
  } else {
    controlStyle_ &= ~csOpaque;
  }
  Invalidate();
}

RECT TImage::DestRect() const {
  if (stretch_) return ClientRect();
  const int width = picture_.Width();
  const int height = picture_.Height();
  if (center_) {
    const int left = (Width() - width) / 2;
    const int top = (Height() - height) / 2;
    return {left, top, left + width, top + height};
  }
  return {0, 0, width, height};
}

void TImage::Paint(TCanvas& canvas) {
  // The drawing mark is restored also when the drawing fails.
  struct Restore {
    bool& flag;
    bool value;
    ~Restore() { flag = value; }
  } restore{drawing_, drawing_};
  drawing_ = true;
  if (const TGraphic* graphic = picture_.Graphic()) graphic->Draw(canvas.Handle(), DestRect());
}
