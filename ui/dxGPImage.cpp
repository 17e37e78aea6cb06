/*
 * Turns stream data or bitmaps into GDI+ images. A stream starting with "BM" is read as a bitmap
 * and its pixels become a premultiplied 32-bit GDI+ bitmap. Any other data is copied into global
 * memory and given to GDI+ through a COM stream. Images built from pixels keep their pixel vector
 * shared with the GDI+ bitmap, and a clone reuses that vector.
 */
#include "ui/dxGPImage.h"

#include <new>

#include "base/Stream.h"
#include "ui/Bitmap.h"

TdxGPImageClass dxGpImageClass = NewImageOf<TdxGPNullImage>;

namespace {

// A global memory block, freed unless a COM stream took it over.
struct GlobalDeleter {
  void operator()(HGLOBAL block) const { GlobalFree(block); }
};
using GlobalBlock = std::unique_ptr<std::remove_pointer_t<HGLOBAL>, GlobalDeleter>;

// A movable, shareable block holding the stream's remaining bytes.
GlobalBlock CopyToGlobal(TMemoryStream& stream) {
  const size_t size = stream.Remaining();
  GlobalBlock block(GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, size));
  if (!block) throw std::bad_alloc();
  void* bytes = GlobalLock(block.get());
  if (bytes == nullptr) throw std::bad_alloc();
  stream.ReadBuffer(bytes, size);
  GlobalUnlock(block.get());
  return block;
}

}  // namespace

// GDI+ objects live in GDI+'s own heap, so creating one before the library is bound throws
// bad_alloc.
void* TdxGPBase::operator new(size_t size) {
  void* block = GdiPlus.GdipAlloc != nullptr ? GdiPlus.GdipAlloc(size) : nullptr;
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void TdxGPBase::operator delete(void* block) {
  if (GdiPlus.GdipFree != nullptr) GdiPlus.GdipFree(block);
}

TdxGPImage::~TdxGPImage() {
  // A destructor cannot raise, so the disposal's status goes unchecked.
  if (handle_ != nullptr && GdiPlus.GdipDisposeImage != nullptr) GdiPlus.GdipDisposeImage(handle_);
}

void TdxGPImage::LoadFromStream(TMemoryStream& stream) {
  CheckGdiPlus();
  // With no GDI+, or fewer than 14 bytes left, the image stays empty and the stream does not move.
  if (!GdiPlusAvailable() || stream.Remaining() < 14) return;
  char head[14];
  stream.ReadBuffer(head, sizeof head);
  // Steps back so the bitmap reader or GDI+ starts at the first byte of the file.
  stream.SetPosition(stream.Position() - sizeof head);
  if (head[0] == 'B' && head[1] == 'M') {
    TBitmap bitmap;
    bitmap.LoadFromStream(stream);
    LoadFromBitmap(bitmap);
    return;
  }
  GlobalBlock block = CopyToGlobal(stream);
  IStream* com = nullptr;
  // The stream frees the block when its last reference goes: GDI+ may hold
  // one and read the data later, so the block must outlive this call.
  if (FAILED(CreateStreamOnHGlobal(block.get(), TRUE, &com))) RaiseGdiPlusFailure();
  // Ownership moves only after the stream exists, so if the stream cannot be made, the block is
  // still freed.
  block.release();
  ComStream owner(com);
  Gdiplus::GpBitmap* bitmap = nullptr;
  GdipCheck(GdiPlus.GdipCreateBitmapFromStream, com, &bitmap);
  handle_ = bitmap;
}

void TdxGPImage::LoadFromBitmap(const TBitmap& bitmap) {
  auto pixels = std::make_shared<std::vector<uint32_t>>(bitmap.Pixels32());
  if (bitmap.BitsPerPixel() != 32) {
    // Pixels below 32 bits carry no alpha, so each one becomes opaque: 0x00336699 turns into
    // 0xFF336699.
    for (uint32_t& pixel : *pixels) pixel |= 0xFF000000;
  }
  CreateFromPixels(std::move(pixels), bitmap.Width(), bitmap.Height());
}

TdxGPImage::Dimension TdxGPImage::GetDimension() const {
  Dimension dimension{};
  GdipCheck(GdiPlus.GdipGetImageDimension, handle_, &dimension.width, &dimension.height);
  return dimension;
}

std::unique_ptr<TdxGPImage> TdxGPImage::Clone() const {
  std::unique_ptr<TdxGPImage> copy = dxGpImageClass();
  if (pixels_) {
    const Dimension dimension = GetDimension();
    copy->CreateFromPixels(pixels_, static_cast<int>(dimension.width), static_cast<int>(dimension.height));
  } else if (handle_ != nullptr) {
    GdipCheck(GdiPlus.GdipCloneImage, handle_, &copy->handle_);
  }
  return copy;
}

void TdxGPImage::CreateFromPixels(std::shared_ptr<std::vector<uint32_t>> pixels, int width, int height) {
  Gdiplus::GpBitmap* bitmap = nullptr;
  // The row stride is 4 bytes per pixel, so a width of 10 gives 40.
  GdipCheck(GdiPlus.GdipCreateBitmapFromScan0, width, height, 4 * width, PixelFormat32bppPARGB,
            reinterpret_cast<BYTE*>(pixels->data()), &bitmap);
  handle_ = bitmap;
  // GDI+ draws straight from this buffer, so it must live as long as the bitmap.
  pixels_ = std::move(pixels);
}
