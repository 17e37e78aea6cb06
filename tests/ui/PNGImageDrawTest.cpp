// Drawing a PNG picture: the rectangles of every GDI+ draw call, and the
// pixels that reach a memory device context.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/Stream.h"
#include "tests/ui/PictureTesting.h"
#include "ui/StoredPictures.h"
#include "ui/dxGDIPlusAPI.h"
#include "ui/dxPNGImage.h"

namespace {

// Each call decodes the PNG bytes afresh into a new image, so every draw in a test uses its own
// instance. PngOf has already stripped the class name from the stored form.
std::unique_ptr<TdxPNGImage> Decoded(const char* name) {
  auto png = std::make_unique<TdxPNGImage>();
  TMemoryStream stream(PngOf(name));
  png->LoadFromStream(stream);
  return png;
}

// These count GDI+ graphics surfaces made and freed through the binding. RealEntryPoints sets both
// to zero each time a fixture is built.
int surfacesCreated = 0;
int surfacesDeleted = 0;
decltype(GdiPlus.GdipCreateFromHDC) realCreate;
decltype(GdiPlus.GdipDeleteGraphics) realDelete;

// Forwards to the entry point saved before the slot was replaced. Calling
// GdiPlus.GdipCreateFromHDC here would land back in this function.
Gdiplus::GpStatus WINGDIPAPI RecordCreate(HDC dc, Gdiplus::GpGraphics** graphics) {
  ++surfacesCreated;
  return realCreate(dc, graphics);
}

Gdiplus::GpStatus WINGDIPAPI RecordDelete(Gdiplus::GpGraphics* graphics) {
  ++surfacesDeleted;
  return realDelete(graphics);
}

// Keeps the real entry points for the recorders, before the slots are replaced.
struct RealEntryPoints {
  // Base classes are built before members, so this runs before create_ and delete_ replace the
  // slots. That is why it still sees the real entry points.
  RealEntryPoints() {
    surfacesCreated = surfacesDeleted = 0;
    realCreate = GdiPlus.GdipCreateFromHDC;
    realDelete = GdiPlus.GdipDeleteGraphics;
  }
};

// Records the draw calls and surfaces of one test through the binding's slots.
class DrawRecording : public testing::Test, private RealEntryPoints {
 protected:
  // Members are built in declaration order and destroyed in reverse. On teardown, delete_, create_
  // and then the recorder each put their slot back.
  DrawRecorder draws_;
  ReplacedSlot<decltype(GdiPlus.GdipCreateFromHDC)> create_{GdiPlus.GdipCreateFromHDC, &RecordCreate};
  ReplacedSlot<decltype(GdiPlus.GdipDeleteGraphics)> delete_{GdiPlus.GdipDeleteGraphics, &RecordDelete};
};

TEST_F(DrawRecording, SourceLeavesOutTheLastColumnOrRowOfAnEnlargedDimension) {
  struct Row {
    const char* name;
    const char* picture;
    RECT destination;
    float sourceWidth;
    float sourceHeight;
  };
  // A source dimension is one short only when the destination is larger in that dimension. Image1
  // is 770×205 and goes to 872×142: the width grows, so the source width is 769, but the height
  // shrinks, so it stays 205. Image3 (766×281) to 864×312 gives 765×280. Image2 (864×102) to
  // 100×103 gives 864×101.
  const Row rows[] = {
      {"Image1 widened and flattened", "Image1", {0, 0, 872, 142}, 769, 205},
      {"Image2 one to one", "Image2", {0, 0, 864, 102}, 864, 102},
      {"Image3 enlarged both ways", "Image3", {0, 0, 864, 312}, 765, 280},
      {"reduced both ways, away from the corner", "Image1", {10, 20, 395, 122}, 770, 205},
      {"only widened", "Image2", {0, 0, 900, 50}, 863, 102},
      {"only heightened", "Image2", {0, 0, 100, 103}, 864, 101},
      {"one to one, moved", "Image2", {5, 7, 869, 109}, 864, 102},
  };
  // Only the recorded arguments are checked here, not the drawn pixels, so one small canvas serves
  // every row.
  Canvas canvas(16, 16, 0);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Cleared for each row, so calls[0] belongs to this row's draw.
    draws_.calls.clear();
    Decoded(row.picture)->Draw(canvas.DC(), row.destination);
    ASSERT_EQ(draws_.calls.size(), 1u);
    const DrawCall& call = draws_.calls[0];
    EXPECT_EQ(call.left, row.destination.left);
    EXPECT_EQ(call.top, row.destination.top);
    EXPECT_EQ(call.width, row.destination.right - row.destination.left);
    EXPECT_EQ(call.height, row.destination.bottom - row.destination.top);
    EXPECT_EQ(call.sourceLeft, 0);
    EXPECT_EQ(call.sourceTop, 0);
    EXPECT_EQ(call.sourceWidth, row.sourceWidth);
    EXPECT_EQ(call.sourceHeight, row.sourceHeight);
    EXPECT_EQ(call.unit, Gdiplus::UnitPixel);
    // The picture is drawn with no image attributes and with neither an abort callback nor
    // callback data.
    EXPECT_FALSE(call.attributes);
    EXPECT_FALSE(call.callback);
  }
  // Seven rows of one draw each make seven surfaces, and each one is freed again.
  EXPECT_EQ(surfacesCreated, 7) << "one surface per draw";
  EXPECT_EQ(surfacesDeleted, 7);
}

TEST_F(DrawRecording, DestinationWithoutAreaGetsNoDrawCall) {
  Canvas canvas(16, 16, 0);
  const std::unique_ptr<TdxPNGImage> png = Decoded("Image2");
  // The three rectangles have zero width, zero height, and right left of left. None of them may
  // reach GdipDrawImageRectRect.
  for (const RECT destination : {RECT{0, 0, 0, 102}, RECT{0, 0, 864, 0}, RECT{10, 10, 5, 20}}) {
    SCOPED_TRACE(destination.right);
    png->Draw(canvas.DC(), destination);
  }
  EXPECT_TRUE(draws_.calls.empty());
  // This only requires that any surface made is also freed, not that none is made.
  EXPECT_EQ(surfacesCreated, surfacesDeleted);
}

TEST_F(DrawRecording, PictureWithoutDecodedImageDrawsNothing) {
  Canvas canvas(16, 16, 0);
  // A default-constructed image has nothing decoded, so Draw returns before creating any surface.
  TdxPNGImage().Draw(canvas.DC(), RECT{0, 0, 16, 16});
  EXPECT_EQ(surfacesCreated, 0);
  EXPECT_TRUE(draws_.calls.empty());
}

TEST(PNGImagePixels, OneToOneDrawMatchesTheDecodedPixels) {
  const std::unique_ptr<TdxPNGImage> png = Decoded("Image2");
  // The canvas is filled with magenta so that any pixel left unpainted stands out from the
  // picture.
  Canvas canvas(864, 102, 0xFF00FF);
  png->Draw(canvas.DC(), RECT{0, 0, 864, 102});

  Gdiplus::GpRect whole(0, 0, 864, 102);
  Gdiplus::BitmapData decoded{};
  // The decoded bitmap is locked read-only as 32-bit ARGB. Row y then starts y*Stride bytes past
  // Scan0.
  auto* bitmap = static_cast<Gdiplus::GpBitmap*>(png->Image()->Handle());
  ASSERT_EQ(GdiPlus.GdipBitmapLockBits(bitmap, &whole, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &decoded),
            Gdiplus::Ok);
  int different = 0;
  for (int y = 0; y < 102; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const BYTE*>(decoded.Scan0) + y * decoded.Stride);
    for (int x = 0; x < 864; ++x) {
      // The post-increment reports only the first five mismatches (different from 0 to 4) but
      // counts them all. Alpha is masked off to match Pixel's 0xRRGGBB.
      if (canvas.Pixel(x, y) != (row[x] & 0xFFFFFF) && different++ < 5) {
        ADD_FAILURE() << "at " << x << "," << y << ": drawn " << std::hex << canvas.Pixel(x, y) << ", decoded "
                      << (row[x] & 0xFFFFFF);
      }
    }
  }
  // Paired with the lock above, and done before any assertion about the count.
  GdiPlus.GdipBitmapUnlockBits(bitmap, &decoded);
  EXPECT_EQ(different, 0);
  // The black strip around and between the two coin doors.
  for (const POINT probe : {POINT{0, 0}, POINT{100, 50}, POINT{432, 51}, POINT{863, 101}}) {
    EXPECT_EQ(canvas.Pixel(probe.x, probe.y), 0x000000u) << probe.x << "," << probe.y;
  }
}

TEST(PNGImagePixels, FlatColoursOfThePanelArriveUnchanged) {
  struct Row {
    const char* name;
    POINT probe;
    uint32_t colour;
  };
  const Row rows[] = {
      {"red block", {105, 120}, 0xD81E1E},   {"yellow block", {285, 100}, 0xF2C500},
      {"green block", {490, 205}, 0x1AA64A}, {"blue block", {330, 195}, 0x1F5FD6},
      {"black ground", {700, 30}, 0x000000}, {"pause button", {709, 166}, 0xFFFFFF},
  };
  Canvas canvas(766, 281, 0xFF00FF);
  // Image3 decodes to 766×281, so this draw is one to one, and each probe should read the decoded
  // colour exactly.
  Decoded("Image3")->Draw(canvas.DC(), RECT{0, 0, 766, 281});
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(canvas.Pixel(row.probe.x, row.probe.y), row.colour);
  }
}

// Each picture where the window draws it: at the control's corner, which a
// parent painting its graphic controls may move with the viewport origin.
TEST(PNGImagePixels, DrawFillsExactlyTheDestination) {
  struct Row {
    const char* name;
    const char* picture;
    RECT destination;
    POINT origin;
  };
  const Row rows[] = {
      {"Image1 widened and flattened", "Image1", {0, 0, 872, 142}, {0, 0}},
      {"Image3 enlarged", "Image3", {0, 0, 864, 312}, {0, 0}},
      {"Image2 one to one, origin moved", "Image2", {0, 0, 864, 102}, {0, 356}},
      {"Image2 one to one, rectangle moved", "Image2", {5, 7, 869, 109}, {0, 0}},
      {"Image2 reduced, rectangle moved", "Image2", {3, 4, 403, 54}, {0, 0}},
  };
  const uint32_t marker = 0xFF00FF;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    RECT destination = row.destination;
    // The canvas reaches 10 pixels past the shifted destination, so spill to the right or below
    // lands on marker pixels. For the moved-origin row, the destination 864×102 at origin (0,356)
    // gives an 874×468 canvas.
    const int width = destination.right + row.origin.x + 10;
    const int height = destination.bottom + row.origin.y + 10;
    Canvas canvas(width, height, marker);
    // Logical (0,0) now maps to device (origin.x, origin.y). OffsetRect below moves the expected
    // rectangle into the device coordinates that Pixel reads.
    SetViewportOrgEx(canvas.DC(), row.origin.x, row.origin.y, nullptr);
    Decoded(row.picture)->Draw(canvas.DC(), destination);
    OffsetRect(&destination, row.origin.x, row.origin.y);
    int unfilled = 0;
    int spilled = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        // PtInRect leaves out the right and bottom edges, so exactly width×height pixels count as
        // inside.
        const bool inside = PtInRect(&destination, POINT{x, y}) != FALSE;
        if (inside && canvas.Pixel(x, y) == marker) ++unfilled;
        if (!inside && canvas.Pixel(x, y) != marker) ++spilled;
      }
    }
    EXPECT_EQ(unfilled, 0);
    EXPECT_EQ(spilled, 0);
  }
}

}  // namespace
