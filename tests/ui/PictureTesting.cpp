#include "tests/ui/PictureTesting.h"

#include "ui/Bitmap.h"
#include "ui/StoredPictures.h"

namespace {

HBITMAP CreateTopDown32(int width, int height, uint32_t*& pixels) {
  const BITMAPINFO info = TopDown32(width, height);
  void* bits = nullptr;
  // bits receives the section's pixel memory, which the canvas then reads and writes without going
  // through GDI.
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  pixels = static_cast<uint32_t*>(bits);
  return bitmap;
}

}  // namespace

// pixels_ is declared before bitmap_. Its nullptr initialiser therefore runs first, and
// CreateTopDown32 then overwrites it; the reverse order would wipe out the pointer. The loop fills
// all width*height pixels.
Canvas::Canvas(int width, int height, uint32_t fill)
    : width_(width),
      dc_(nullptr),
      bitmap_(CreateTopDown32(width, height, pixels_)),
      selected_(dc_.Get(), bitmap_.Get()) {
  for (int i = 0; i < width * height; ++i) pixels_[i] = fill;
}

uint32_t Canvas::Pixel(int x, int y) const {
  // Flushes batched GDI drawing into the bitmap memory before it is read. The mask drops the top
  // byte.
  GdiFlush();
  return pixels_[y * width_ + x] & 0xFFFFFF;
}

DrawRecorder* DrawRecorder::current_ = nullptr;

// Only one recorder is active at a time: each new one takes over current_, and destroying it
// clears the pointer.
DrawRecorder::DrawRecorder() { current_ = this; }

DrawRecorder::~DrawRecorder() { current_ = nullptr; }

Gdiplus::GpStatus WINGDIPAPI DrawRecorder::Record(Gdiplus::GpGraphics* graphics, Gdiplus::GpImage* image,
                                                  Gdiplus::REAL left, Gdiplus::REAL top, Gdiplus::REAL width,
                                                  Gdiplus::REAL height, Gdiplus::REAL sourceLeft,
                                                  Gdiplus::REAL sourceTop, Gdiplus::REAL sourceWidth,
                                                  Gdiplus::REAL sourceHeight, Gdiplus::GpUnit unit,
                                                  const Gdiplus::GpImageAttributes* attributes,
                                                  Gdiplus::DrawImageAbort callback, void* callbackData) {
  // The call is recorded before anything else, so even a failed draw is recorded. The callback
  // flag is set if either a callback or callback data was passed.
  current_->calls.push_back({left, top, width, height, sourceLeft, sourceTop, sourceWidth, sourceHeight, unit,
                             attributes != nullptr, callback != nullptr || callbackData != nullptr});
  // Any status other than Ok replaces the real draw completely.
  if (current_->failWith != Gdiplus::Ok) return current_->failWith;
  return current_->real_(graphics, image, left, top, width, height, sourceLeft, sourceTop, sourceWidth, sourceHeight,
                         unit, attributes, callback, callbackData);
}

std::string PngOf(const char* name) {
  const std::string stored = StoredPictureData(name);
  // stored[0] is the class-name length. The cast to unsigned char keeps lengths above 127 from
  // turning negative. For "TdxPNGImage", 1 + 11 = 12 bytes are skipped.
  return stored.substr(1 + static_cast<unsigned char>(stored[0]));
}

std::string StoredForm(const std::string& className, const std::string& png) {
  // The inverse of PngOf. The name's length must fit in one byte.
  return std::string(1, static_cast<char>(className.size())) + className + png;
}
