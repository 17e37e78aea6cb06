// Helpers shared by the picture tests: a 32-bit canvas to draw into and read
// back, slots of the GDI+ binding replaced for one scope, and PNG bytes.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "ui/Handles.h"

// A top-down 32-bit bitmap selected into a memory device context.
class Canvas {
 public:
  Canvas(int width, int height, uint32_t fill);
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  HDC DC() const { return dc_.Get(); }
  // The pixel as 0xRRGGBB.
  uint32_t Pixel(int x, int y) const;

 private:
  int width_;
  uint32_t* pixels_ = nullptr;
  MemoryDC dc_;
  BitmapHandle bitmap_;
  SelectedObject selected_;
};

// Puts a binding slot back as it was at the end of the scope.
template <typename Slot>
class ReplacedSlot {
 public:
  ReplacedSlot(Slot& slot, Slot replacement) : slot_(slot), saved_(slot) { slot = replacement; }
  ~ReplacedSlot() { slot_ = saved_; }
  ReplacedSlot(const ReplacedSlot&) = delete;
  ReplacedSlot& operator=(const ReplacedSlot&) = delete;

 private:
  Slot& slot_;
  Slot saved_;
};

// The PNG file of one of the window's pictures ("Image1" ...), without the
// class name of the stored form.
std::string PngOf(const char* name);
// The stored form of `png` under `className`.
std::string StoredForm(const std::string& className, const std::string& png);
