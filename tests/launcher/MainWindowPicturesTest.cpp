// The main window with GDI+: its three pictures decoded while it is created
// and drawn by GDI+ into their controls on every paint.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "tests/launcher/LocalReleaseEndpoint.h"
#include "tests/launcher/MainWindowFixture.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/ui/PictureTesting.h"
#include "ui/Handles.h"
#include "ui/Screen.h"
#include "ui/dxGDIPlusAPI.h"

namespace {

const auto* const environment = testing::AddGlobalTestEnvironment(new PictureModulesEnvironment);

int decodes = 0;
decltype(GdiPlus.GdipCreateBitmapFromStream) realDecode;

Gdiplus::GpStatus WINGDIPAPI CountDecode(IStream* stream, Gdiplus::GpBitmap** bitmap) {
  ++decodes;
  return realDecode(stream, bitmap);
}

TEST(MainWindowPictures, EachPictureIsDecodedOnceWhileTheWindowIsCreated) {
  ASSERT_TRUE(GdiPlusAvailable());
  decodes = 0;
  realDecode = GdiPlus.GdipCreateBitmapFromStream;
  ReplacedSlot<decltype(GdiPlus.GdipCreateBitmapFromStream)> decode(GdiPlus.GdipCreateBitmapFromStream, &CountDecode);
  TApplication application;
  application.CreateForm(Form1);
  EXPECT_EQ(decodes, 3);
  struct Row {
    TImage* image;
    int width, height;
  };
  for (const Row& row : {Row{Form1->Image1, 770, 205}, Row{Form1->Image2, 864, 102}, Row{Form1->Image3, 766, 281}}) {
    SCOPED_TRACE(row.image->Name());
    EXPECT_EQ(row.image->Picture().Width(), row.width);
    EXPECT_EQ(row.image->Picture().Height(), row.height);
    // A PNG is transparent: the parent paints its background under it.
    EXPECT_FALSE(row.image->ControlStyle() & csOpaque);
  }

  application.CreateForm(PickWinF);
  Form1->ReleaseUrl = LocalReleaseUrl();
  Form1->Show();
  Form1->PC1->SetActivePageIndex(1);
  RedrawWindow(Form1->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  EXPECT_EQ(decodes, 3) << "painting decodes nothing";
}

TEST(MainWindowPictures, Image2KeepsThePicturesProportionsWhenTheWindowIsScaled) {
  const int designed = ScreenPixelsPerInch();
  SetScreenPixelsPerInch(120);
  {
    TApplication application;
    application.CreateForm(Form1);
    EXPECT_GT(Form1->Image1->Height(), 142) << "the window was scaled";
    RECT page = {};
    GetClientRect(Form1->Controls->Handle(), &page);
    EXPECT_EQ(Form1->Image2->Width(), page.right);
    EXPECT_NEAR(Form1->Image2->Height(), MulDiv(page.right, 102, 864), 1);
  }
  SetScreenPixelsPerInch(designed);
}

// The "Controls" page in front, every GDI+ draw call of its paints recorded.
class PicturesPaintTest : public ControlsPageTest {
 protected:
  // Repaints the whole window now.
  void Repaint() {
    draws_.calls.clear();
    RedrawWindow(Form1->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  }

  DrawRecorder draws_;
};

TEST_F(PicturesPaintTest, EachPictureIsScaledIntoItsControl) {
  Repaint();
  // Painted in the control's own coordinates; an enlarged dimension leaves
  // out the last source column or row.
  std::vector<DrawCall> expected = {
      {0, 0, 872, 142, 0, 0, 769, 205, Gdiplus::UnitPixel, false, false},  // Image1: wider and flatter
      {0, 0, 864, 312, 0, 0, 765, 280, Gdiplus::UnitPixel, false, false},  // Image3: enlarged both ways
      {0, 0, 864, 102, 0, 0, 864, 102, Gdiplus::UnitPixel, false, false},  // Image2: one to one
  };
  auto byArea = [](const DrawCall& a, const DrawCall& b) { return a.width * a.height < b.width * b.height; };
  std::sort(expected.begin(), expected.end(), byArea);
  std::vector<DrawCall> calls = draws_.calls;
  std::sort(calls.begin(), calls.end(), byArea);
  EXPECT_EQ(calls, expected);
  EXPECT_EQ(Form1->Image2->BoundsRect().top, 356);
  EXPECT_EQ(Form1->Image2->Height(), 102);
}

TEST_F(PicturesPaintTest, Image2ShowsThePicturesPixelsOneToOne) {
  Repaint();
  struct Row {
    int x, y;
    COLORREF colour;
  };
  // Read from the PNG file by hand: the black strip and the two coin doors.
  const Row rows[] = {
      {0, 0, RGB(0x00, 0x00, 0x00)},    {863, 101, RGB(0x00, 0x00, 0x00)}, {288, 51, RGB(0xFF, 0xA6, 0x66)},
      {300, 40, RGB(0xDF, 0x95, 0x5E)}, {250, 30, RGB(0xFF, 0x6C, 0x2F)},  {330, 70, RGB(0xA6, 0xA6, 0xA6)},
      {576, 51, RGB(0xFF, 0xA6, 0x66)}, {590, 60, RGB(0xAF, 0xAF, 0xAF)},
  };
  WindowDC dc(Form1->Controls->Handle());
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.x << ", " << row.y);
    EXPECT_EQ(GetPixel(dc.Get(), row.x, 356 + row.y), row.colour);
  }
}

TEST_F(PicturesPaintTest, CirclesAndKeyLabelsAreDrawnOverImage3) {
  Repaint();
  WindowDC dc(Form1->Panel1->Handle());
  // The ring of Shape7 at its top centre, over the drawing.
  const TShape& shape = *Form1->Shape7;
  EXPECT_EQ(GetPixel(dc.Get(), shape.Left() + shape.Width() / 2, shape.Top() + 1), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc.Get(), shape.Left() + shape.Width() / 2, shape.Top() + 4), RGB(255, 0, 0));
}

TEST_F(PicturesPaintTest, AFailedDrawEndsThatPaintAndIsShown) {
  MessageBoxRecorder recorder;
  draws_.failWith = Gdiplus::GenericError;
  Form1->PC1->SetActivePageIndex(0);
  Repaint();
  // One box with the failure's text; it ends in ")", so no full stop is added.
  EXPECT_EQ(recorder.Seen(),
            "launcher_main_window_pictures_test: Invalid operation in GDI+ (dxGDIPlusAPI.cpp, line 1010);");

  // The next paint tries again.
  recorder.boxes.clear();
  draws_.failWith = Gdiplus::Ok;
  Repaint();
  EXPECT_EQ(recorder.Seen(), "");
  ASSERT_EQ(draws_.calls.size(), 1u);
  EXPECT_EQ(draws_.calls[0].width, 872);
}

}  // namespace
