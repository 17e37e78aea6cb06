/*
 * Copies a rectangle of a device context into a 32-bit DIB section with BitBlt. It returns the
 * pixels as a Frame with the top byte cleared, so frames compare by colour alone.
 */
#include "tests/support/ScreenFrame.h"

Frame GrabFrame(HDC source, const RECT& area) {
  const int width = area.right - area.left, height = area.bottom - area.top;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height makes the DIB top-down, so row 0 of the Frame is the top row.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  MemoryDC memory(source);
  BitmapHandle bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  SelectedObject selected(memory.Get(), bitmap.Get());
  BitBlt(memory.Get(), 0, 0, width, height, source, area.left, area.top, SRCCOPY);
  GdiFlush();
  const auto* pixels = static_cast<const uint32_t*>(bits);
  Frame frame(pixels, pixels + static_cast<size_t>(width) * height);
  for (uint32_t& pixel : frame) pixel &= 0xFFFFFF;
  return frame;
}
