/*
 * Implements the PNG picture kind over one decoded image held in image_, which only SetImage
 * replaces, so each load or assignment signals a change. New decoded images come from
 * dxGpImageClass, which RegisterPNGKind points at the null image class first and at TdxGPImage
 * only once GDI+ has started and the PNG encoder is found. Drawing, saving and conversion to a
 * bitmap all go back through GDI+ calls made via GdipCheck.
 */
#include "ui/dxPNGImage.h"

#include <utility>

#include "base/Stream.h"
#include "ui/Bitmap.h"
#include "ui/FileFormatsList.h"
#include "ui/UnitsLoader.h"

namespace {

std::unique_ptr<TGraphic> NewPNGImage() { return std::make_unique<TdxPNGImage>(); }

// A GDI+ drawing surface on a device context, made for one draw.
class DrawingSurface {
 public:
  explicit DrawingSurface(HDC dc) { GdipCheck(GdiPlus.GdipCreateFromHDC, dc, &graphics_); }
  // Only reached with a surface still open when a failure passes; a
  // destructor cannot raise, so the status goes unchecked.
  ~DrawingSurface() {
    if (graphics_ != nullptr && GdiPlus.GdipDeleteGraphics != nullptr) GdiPlus.GdipDeleteGraphics(graphics_);
  }
  DrawingSurface(const DrawingSurface&) = delete;
  DrawingSurface& operator=(const DrawingSurface&) = delete;

  Gdiplus::GpGraphics* Handle() const { return graphics_; }
  // The field is cleared before the status is checked, so the destructor never deletes the same
  // surface a second time.
  void Delete() { GdipCheck(GdiPlus.GdipDeleteGraphics, std::exchange(graphics_, nullptr)); }

 private:
  Gdiplus::GpGraphics* graphics_ = nullptr;
};

void RegisterPNGKind() {
  // Set before the check so that loads still get an image object, on the ordinary heap, when GDI+
  // cannot start.
  dxGpImageClass = NewImageOf<TdxGPNullImage>;
  CheckGdiPlus();
  if (!GdiPlusAvailable()) return;
  FindPngEncoder();
  dxGpImageClass = NewImageOf<TdxGPImage>;
  GetFileFormats().Add("PNG", "Portable Network Graphics", TdxPNGImage::Class);
}

void UnregisterPNGKind() { GetFileFormats().Remove(TdxPNGImage::Class); }

}  // namespace

const TGraphicClass TdxPNGImage::Class{"TdxPNGImage", NewPNGImage};

void TdxPNGImage::LoadFromStream(TMemoryStream& stream) {
  std::unique_ptr<TdxGPImage> image = dxGpImageClass();
  image->LoadFromStream(stream);
  SetImage(std::move(image));
}

void TdxPNGImage::SaveToStream(TMemoryStream& stream) const {
  if (!image_) return;
  IStream* com = nullptr;
  // With TRUE the stream frees its global memory when released, which ComStream owner does on
  // every exit path.
  if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &com))) RaiseGdiPlusFailure();
  ComStream owner(com);
  GdipCheck(GdiPlus.GdipSaveImageToStream, image_->Handle(), com, &PngEncoderClassId(), nullptr);
  // The global block can be larger than what was written, so the byte count comes from Stat, not
  // from the block's size.
  STATSTG status{};
  HGLOBAL block = nullptr;
  if (FAILED(com->Stat(&status, STATFLAG_NONAME)) || FAILED(GetHGlobalFromStream(com, &block))) {
    RaiseGdiPlusFailure();
  }
  const void* bytes = GlobalLock(block);
  stream.WriteBuffer(bytes, static_cast<size_t>(status.cbSize.QuadPart));
  GlobalUnlock(block);
}

void TdxPNGImage::Draw(HDC dc, const RECT& rect) const {
  if (!image_) return;
  const float sourceWidth = Width();
  const float sourceHeight = Height();
  DrawingSurface surface(dc);
  const float width = rect.right - rect.left;
  const float height = rect.bottom - rect.top;
  if (sourceWidth >= 1 && sourceHeight >= 1 && width >= 1 && height >= 1) {
    // For example, a 100-pixel-wide source drawn 200 wide reads only 99 source columns, while
    // shrinking it to 50 reads all 100; a 1-pixel source is read whole.
    const float drawnWidth = width > sourceWidth && sourceWidth > 1 ? sourceWidth - 1 : sourceWidth;
    const float drawnHeight = height > sourceHeight && sourceHeight > 1 ? sourceHeight - 1 : sourceHeight;
    GdipCheck(GdiPlus.GdipDrawImageRectRect, surface.Handle(), image_->Handle(), static_cast<float>(rect.left),
              static_cast<float>(rect.top), width, height, 0.0f, 0.0f, drawnWidth, drawnHeight, Gdiplus::UnitPixel,
              nullptr, nullptr, nullptr);
  }
  // Deleting here, rather than in the destructor, lets a failing status be raised instead of
  // ignored.
  surface.Delete();
}

// Truncated toward zero, as the conversion does.
int TdxPNGImage::Width() const { return image_ ? static_cast<int>(image_->GetDimension().width) : 0; }

int TdxPNGImage::Height() const { return image_ ? static_cast<int>(image_->GetDimension().height) : 0; }

void TdxPNGImage::Assign(const TGraphic& source) {
  if (const auto* png = dynamic_cast<const TdxPNGImage*>(&source)) {
    // A source without an image leaves this picture without one too.
    SetImage(png->image_ ? png->image_->Clone() : nullptr);
  } else if (const auto* bitmap = dynamic_cast<const TBitmap*>(&source)) {
    std::unique_ptr<TdxGPImage> image = dxGpImageClass();
    image->LoadFromBitmap(*bitmap);
    SetImage(std::move(image));
  } else {
    TGraphic::Assign(source);
  }
}

void TdxPNGImage::AssignTo(TGraphic& dest) const {
  auto* bitmap = dynamic_cast<TBitmap*>(&dest);
  if (bitmap == nullptr) return TGraphic::AssignTo(dest);
  // Stays empty without an image, so the bitmap then receives an empty 32-bit handle.
  BitmapHandle handle;
  if (image_) {
    HBITMAP created = nullptr;
    GdipCheck(GdiPlus.GdipCreateHBITMAPFromBitmap, static_cast<Gdiplus::GpBitmap*>(image_->Handle()), &created, 0);
    handle.Reset(created);
  }
  bitmap->SetHandle(std::move(handle), 32);
}

void TdxPNGImage::SetImage(std::unique_ptr<TdxGPImage> image) {
  image_ = std::move(image);
  Changed();
}

// The unregister procedure also serves as the key that finalisation removes.
void dxGDIPlusClassesInitialize() { dxUnitsLoader().AddUnit(RegisterPNGKind, UnregisterPNGKind); }

void dxGDIPlusClassesFinalize() { dxUnitsLoader().RemoveUnit(UnregisterPNGKind); }
