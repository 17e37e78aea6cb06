/*
 * Reads bitmap files from a stream into a device-independent section after checking the headers,
 * and writes a bitmap back as a top-down 32-bit file. SetHandle is where every load and copy ends:
 * it takes the handle and reads width and height from the handle itself.
 */
#include "ui/Bitmap.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "base/Exception.h"
#include "base/Stream.h"

namespace {

std::unique_ptr<TGraphic> NewBitmap() { return std::make_unique<TBitmap>(); }

[[noreturn]] void RaiseInvalidBitmap() { throw EReadError("Bitmap image is not valid"); }

}  // namespace

// A negative height makes row 0 the top row; at 32 bits each pixel is one uint32_t and rows need
// no padding.
BITMAPINFO TopDown32(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

const TGraphicClass TBitmap::Class{"TBitmap", NewBitmap};

void TBitmap::LoadFromStream(TMemoryStream& stream) {
  std::string data(stream.Remaining(), '\0');
  stream.ReadBuffer(data.data(), data.size());

  BITMAPFILEHEADER file;
  BITMAPINFOHEADER header;
  if (data.size() < sizeof file + sizeof header) RaiseInvalidBitmap();
  std::memcpy(&file, data.data(), sizeof file);
  std::memcpy(&header, data.data() + sizeof file, sizeof header);
  const int bits = header.biBitCount;
  // A zero height is rejected, and so is INT32_MIN, whose std::abs overflows; negative (top-down)
  // heights pass. The pixel offset must lie after both headers and inside the data.
  if (file.bfType != 0x4D42 || header.biSize < sizeof header || header.biWidth < 1 || header.biHeight == 0 ||
      header.biHeight == INT32_MIN || header.biPlanes != 1 ||
      (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) ||
      (header.biCompression != BI_RGB && header.biCompression != BI_BITFIELDS) || header.biClrUsed > 256 ||
      file.bfOffBits < sizeof file + header.biSize || file.bfOffBits > data.size()) {
    RaiseInvalidBitmap();
  }
  // Rows are padded to whole 32-bit words, computed in 64 bits so large widths cannot wrap: width
  // 3 at 24 bits gives (72 + 31) / 32 * 4 = 12 bytes.
  const uint64_t stride = (static_cast<uint64_t>(header.biWidth) * bits + 31) / 32 * 4;
  const uint64_t imageSize = stride * static_cast<uint64_t>(std::abs(header.biHeight));
  if (imageSize > data.size() - file.bfOffBits) RaiseInvalidBitmap();

  // The header with its masks and colour table, padded so that a table
  // shorter than the bit count implies reads zeros, not past the data.
  std::vector<uint32_t> info((sizeof(BITMAPINFOHEADER) + 3 * 4 + 256 * 4) / 4 + (file.bfOffBits - sizeof file) / 4 + 1);
  // Everything between the file header and the pixels goes in, so a header longer than
  // BITMAPINFOHEADER keeps its masks and colour table.
  std::memcpy(info.data(), data.data() + sizeof file, file.bfOffBits - sizeof file);
  void* pixels = nullptr;
  BitmapHandle bitmap(
      CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(info.data()), DIB_RGB_COLORS, &pixels, nullptr, 0));
  // A section the system will not create is reported like any malformed file.
  if (!bitmap) RaiseInvalidBitmap();
  // The section has the same layout as the file, and imageSize was checked above to fit within the
  // data after bfOffBits.
  std::memcpy(pixels, data.data() + file.bfOffBits, imageSize);
  SetHandle(std::move(bitmap), bits);
}

// Always written as 32-bit top-down, whatever depth was loaded, with the pixels straight after the
// 54 header bytes.
void TBitmap::SaveToStream(TMemoryStream& stream) const {
  if (!bitmap_) return;
  const std::vector<uint32_t> pixels = Pixels32();
  BITMAPINFOHEADER header = TopDown32(width_, height_).bmiHeader;
  header.biSizeImage = static_cast<DWORD>(pixels.size() * 4);
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof header;
  file.bfSize = file.bfOffBits + header.biSizeImage;
  stream.WriteBuffer(&file, sizeof file);
  stream.WriteBuffer(&header, sizeof header);
  stream.WriteBuffer(pixels.data(), header.biSizeImage);
}

void TBitmap::Draw(HDC dc, const RECT& rect) const {
  if (!bitmap_) return;
  MemoryDC source(dc);
  SelectedObject selected(source.Get(), bitmap_.Get());
  StretchBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, source.Get(), 0, 0, width_,
             height_, SRCCOPY);
}

// A null handle leaves description zeroed, so width and height become 0.
void TBitmap::SetHandle(BitmapHandle bitmap, int bitsPerPixel) {
  BITMAP description{};
  if (bitmap) GetObjectA(bitmap.Get(), sizeof description, &description);
  bitmap_ = std::move(bitmap);
  width_ = description.bmWidth;
  height_ = std::abs(description.bmHeight);
  bitsPerPixel_ = bitsPerPixel;
  Changed();
}

std::vector<uint32_t> TBitmap::Pixels32() const {
  std::vector<uint32_t> pixels(static_cast<size_t>(width_) * height_);
  if (pixels.empty()) return pixels;
  BITMAPINFO info = TopDown32(width_, height_);
  WindowDC screen;
  // GetDIBits converts any source depth to the 32-bit top-down layout requested.
  GetDIBits(screen.Get(), bitmap_.Get(), 0, height_, pixels.data(), &info, DIB_RGB_COLORS);
  return pixels;
}

// Other graphic types go to the base class; CopyImage gives this bitmap a section of its own, and
// an empty source leaves it empty.
void TBitmap::Assign(const TGraphic& source) {
  const auto* bitmap = dynamic_cast<const TBitmap*>(&source);
  if (bitmap == nullptr) return TGraphic::Assign(source);
  BitmapHandle copy;
  if (bitmap->bitmap_) {
    copy.Reset(static_cast<HBITMAP>(CopyImage(bitmap->bitmap_.Get(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
  }
  SetHandle(std::move(copy), bitmap->bitsPerPixel_);
}
