// The decoded image behind a PNG picture: a GDI+ image, and the pixels it
// was built over when it came from a Windows bitmap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/dxGDIPlusAPI.h"

class TBitmap;
class TMemoryStream;

// An object whose memory GDI+ gives and takes back, as GDI+ expects of the
// objects that hold its images.
class TdxGPBase {
 public:
  TdxGPBase() = default;
  virtual ~TdxGPBase() = default;
  TdxGPBase(const TdxGPBase&) = delete;
  TdxGPBase& operator=(const TdxGPBase&) = delete;

  // GdipAlloc; raises std::bad_alloc when it gives nothing.
  static void* operator new(size_t size);
  static void operator delete(void* block);
};

class TdxGPImage : public TdxGPBase {
 public:
  // Disposes the GDI+ image, then releases the pixels.
  ~TdxGPImage() override;

  // 0 when nothing was decoded.
  Gdiplus::GpImage* Handle() const { return handle_; }
  // Filled only for an image built from a Windows bitmap.
  const std::shared_ptr<std::vector<uint32_t>>& Pixels() const { return pixels_; }

  // Decodes the bytes from the stream's position to its end: a Windows
  // bitmap ("BM") through its pixels, anything else (PNG) through GDI+.
  // Without GDI+ (after one more try to start it) or with fewer than 14
  // bytes the image stays without a handle. Raises the GDI+ failure when
  // GDI+ refuses the data.
  void LoadFromStream(TMemoryStream& stream);
  // Builds the image over the bitmap's pixels as 32-bit premultiplied ARGB;
  // pixels of a bitmap with fewer bits get the alpha 255.
  void LoadFromBitmap(const TBitmap& bitmap);

  struct Dimension {
    float width;
    float height;
  };
  // The image's size as GDI+ reports it; raises the GDI+ failure when there
  // is no handle.
  Dimension GetDimension() const;
  // A new image of the current image class showing the same picture: over
  // the same pixels, or else a GDI+ clone.
  std::unique_ptr<TdxGPImage> Clone() const;

 private:
  void CreateFromPixels(std::shared_ptr<std::vector<uint32_t>> pixels, int width, int height);

  std::shared_ptr<std::vector<uint32_t>> pixels_;
  Gdiplus::GpImage* handle_ = nullptr;
};

// The image class in force while GDI+ is not available: its objects live
// on the ordinary heap, since GDI+ cannot give memory.
class TdxGPNullImage : public TdxGPImage {
 public:
  static void* operator new(size_t size) { return ::operator new(size); }
  static void operator delete(void* block) { ::operator delete(block); }
};

// The class of new decoded images: TdxGPImage while GDI+ is available, else
// TdxGPNullImage. The PNG picture module sets it when it starts.
using TdxGPImageClass = std::unique_ptr<TdxGPImage> (*)();
extern TdxGPImageClass dxGpImageClass;

template <typename ImageClass>
std::unique_ptr<TdxGPImage> NewImageOf() {
  return std::make_unique<ImageClass>();
}
