#include "ui/Image.h"

TImage::TImage(std::string name) : TGraphicControl(std::move(name)) {
  width_ = 105;
  height_ = 105;
}

void TImage::SetStretch(bool stretch) {
  stretch_ = stretch;
  Invalidate();
}

void TImage::SetCenter(bool center) {
  center_ = center;
  Invalidate();
}

void TImage::SetTransparent(bool transparent) {
  transparent_ = transparent;
  Invalidate();
}
