// The picture control's sizing rules with a Windows bitmap, which reports
// itself opaque unless told otherwise (a PNG picture never does).
#include <gtest/gtest.h>

#include "ui/Bitmap.h"
#include "ui/Image.h"

namespace {

// A picture control holding a 40 × 30 bitmap.
struct ImageWithBitmap {
  ImageWithBitmap() {
    TBitmap bitmap;
    bitmap.SetHandle(BitmapHandle(CreateBitmap(40, 30, 1, 32, nullptr)), 32);
    image.Picture().SetGraphic(&bitmap);
  }
  // A member initialiser runs before the constructor body, so SetGraphic acts on an already
  // constructed control.
  TImage image{"Image"};
};

TEST(Image, DestinationRectangle) {
  struct Row {
    const char* name;
    bool stretch, center;
    int width, height;
    RECT expected;
  };
  // For the centred row, the 40 by 30 bitmap in 100 by 80 sits at (100-40)/2 = 30 and (80-30)/2 =
  // 25. In a 21 by 9 control, -19/2 and -21/2 give -9 and -10, halves truncated toward zero, and
  // the size stays 40 by 30.
  const Row rows[] = {
      {"stretched over the control", true, false, 100, 80, {0, 0, 100, 80}},
      {"stretch wins over centre", true, true, 100, 80, {0, 0, 100, 80}},
      {"centred", false, true, 100, 80, {30, 25, 70, 55}},
      {"centred in a smaller control", false, true, 21, 9, {-9, -10, 31, 20}},
      {"top-left at its own size", false, false, 100, 80, {0, 0, 40, 30}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ImageWithBitmap subject;
    subject.image.SetBounds(0, 0, row.width, row.height);
    subject.image.SetStretch(row.stretch);
    subject.image.SetCenter(row.center);
    const RECT rect = subject.image.DestRect();
    EXPECT_EQ(rect.left, row.expected.left);
    EXPECT_EQ(rect.top, row.expected.top);
    EXPECT_EQ(rect.right, row.expected.right);
    EXPECT_EQ(rect.bottom, row.expected.bottom);
  }
}

TEST(Image, OpaqueOnlyWhenAnOpaqueGraphicCoversTheControl) {
  struct Row {
    const char* name;
    bool stretch, transparent;
    int width, height;
    bool opaque;
  };
  // The control counts as opaque only when stretched or exactly 40 by 30. A control one pixel
  // wider (41) is no longer covered. Transparency wins even over stretching.
  const Row rows[] = {
      {"stretched", true, false, 100, 80, true},      {"smaller than the control", false, false, 100, 80, false},
      {"narrower only", false, false, 41, 30, false}, {"as large as the control", false, false, 40, 30, true},
      {"transparent", true, true, 100, 80, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ImageWithBitmap subject;
    subject.image.SetBounds(0, 0, row.width, row.height);
    subject.image.SetStretch(row.stretch);
    subject.image.SetTransparent(row.transparent);
    EXPECT_EQ((subject.image.ControlStyle() & csOpaque) != 0, row.opaque);
    // Setting transparency on the control passes through to its graphic.
    EXPECT_EQ(subject.image.Picture().Graphic()->Transparent(), row.transparent);
  }

  TImage empty("Empty");
  empty.SetStretch(true);
  // Without a graphic, the control is never opaque, even when stretched.
  EXPECT_FALSE(empty.ControlStyle() & csOpaque);
}

TEST(Image, AutoSizeKeepsThePicturesSizeWhereTheAlignmentDoesNotGiveIt) {
  struct Row {
    const char* name;
    TAlign align;
    int width, height;
  };
  // After SetBounds(5, 6, 300, 99), each side that the alignment sizes takes 300 or 99, and each
  // other side keeps the picture's 40 or 30. Top and bottom take the width, left and right take
  // the height, client takes both and none takes neither.
  const Row rows[] = {
      {"not aligned", alNone, 40, 30}, {"top", alTop, 300, 30},    {"bottom", alBottom, 300, 30},
      {"left", alLeft, 40, 99},        {"right", alRight, 40, 99}, {"client", alClient, 300, 99},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ImageWithBitmap subject;
    subject.image.SetAlign(row.align);
    subject.image.SetAutoSize(true);
    // Straight after SetAutoSize, every alignment has the picture's 40 by 30.
    EXPECT_EQ(subject.image.Width(), 40);
    EXPECT_EQ(subject.image.Height(), 30);
    subject.image.SetBounds(5, 6, 300, 99);
    EXPECT_EQ(subject.image.Left(), 5);
    EXPECT_EQ(subject.image.Top(), 6);
    EXPECT_EQ(subject.image.Width(), row.width);
    EXPECT_EQ(subject.image.Height(), row.height);
  }
}

}  // namespace
