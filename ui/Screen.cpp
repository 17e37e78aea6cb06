#include "ui/Screen.h"

#include "ui/Handles.h"

namespace {

int& PixelsPerInch() {
  static int pixelsPerInch = GetDeviceCaps(WindowDC().Get(), LOGPIXELSY);
  return pixelsPerInch;
}

}  // namespace

int ScreenPixelsPerInch() { return PixelsPerInch(); }

void SetScreenPixelsPerInch(int pixelsPerInch) { PixelsPerInch() = pixelsPerInch; }
