// Helpers shared by the picture tests: the picture modules for a whole test
// program, a 32-bit canvas to draw into and read back, slots of the GDI+
// binding replaced for one scope, the GDI+ draw calls, and PNG bytes.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/Handles.h"
#include "ui/PictureModules.h"
#include "ui/dxGDIPlusAPI.h"

// The picture modules run for the whole program, as in the launcher, with
// GDI+ loaded from `library` (a missing one runs the program without GDI+).
class PictureModulesEnvironment : public testing::Environment {
 public:
  explicit PictureModulesEnvironment(std::string library = "gdiplus.dll") : library_(std::move(library)) {}
  void SetUp() override { modules_ = std::make_unique<TPictureModules>(library_); }
  void TearDown() override { modules_.reset(); }

 private:
  std::string library_;
  std::unique_ptr<TPictureModules> modules_;
};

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

// One GdipDrawImageRectRect call as the program made it.
struct DrawCall {
  float left, top, width, height;
  float sourceLeft, sourceTop, sourceWidth, sourceHeight;
  Gdiplus::GpUnit unit;
  bool attributes;
  bool callback;
  bool operator==(const DrawCall&) const = default;
};

// While it lives, records every GdipDrawImageRectRect call that goes through
// the binding and passes it on to GDI+, or answers `failWith` instead when
// that is not Ok.
class DrawRecorder {
 public:
  DrawRecorder();
  ~DrawRecorder();
  DrawRecorder(const DrawRecorder&) = delete;
  DrawRecorder& operator=(const DrawRecorder&) = delete;

  std::vector<DrawCall> calls;
  Gdiplus::GpStatus failWith = Gdiplus::Ok;

 private:
  static Gdiplus::GpStatus WINGDIPAPI Record(Gdiplus::GpGraphics* graphics, Gdiplus::GpImage* image, Gdiplus::REAL left,
                                             Gdiplus::REAL top, Gdiplus::REAL width, Gdiplus::REAL height,
                                             Gdiplus::REAL sourceLeft, Gdiplus::REAL sourceTop,
                                             Gdiplus::REAL sourceWidth, Gdiplus::REAL sourceHeight,
                                             Gdiplus::GpUnit unit, const Gdiplus::GpImageAttributes* attributes,
                                             Gdiplus::DrawImageAbort callback, void* callbackData);
  static DrawRecorder* current_;
  // Taken before the slot is replaced.
  decltype(GdiPlus.GdipDrawImageRectRect) real_ = GdiPlus.GdipDrawImageRectRect;
  ReplacedSlot<decltype(GdiPlus.GdipDrawImageRectRect)> slot_{GdiPlus.GdipDrawImageRectRect, &Record};
};

// The PNG file of one of the window's pictures ("Image1" ...), without the
// class name of the stored form.
std::string PngOf(const char* name);
// The stored form of `png` under `className`.
std::string StoredForm(const std::string& className, const std::string& png);
