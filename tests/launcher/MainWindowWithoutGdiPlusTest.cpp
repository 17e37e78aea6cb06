// The main window tests of this program run with GDI+ missing, as on a
// system without it: the PNG kind is never registered, the three pictures
// stay empty and their areas show the button face under the circles and
// labels.
#include <gtest/gtest.h>

#include "tests/launcher/MainWindowFixture.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/ui/PictureTesting.h"
#include "ui/Handles.h"
#include "ui/dxGDIPlusAPI.h"

namespace {

const auto* const environment =
    testing::AddGlobalTestEnvironment(new PictureModulesEnvironment("kestrane-missing-gdiplus.dll"));

TEST(MainWindowWithoutGdiPlus, OpensWithButtonFaceAreasAndNoMessage) {
  ASSERT_FALSE(GdiPlusAvailable());
  MessageBoxRecorder recorder;
  const auto application = ShowMainWindow(1);
  RedrawWindow(Form1->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  application->ProcessMessages();
  EXPECT_EQ(recorder.Seen(), "");

  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  for (TImage* image : {Form1->Image1, Form1->Image2, Form1->Image3}) {
    SCOPED_TRACE(image->Name());
    EXPECT_EQ(image->Picture().Graphic(), nullptr);
    EXPECT_FALSE(image->ControlStyle() & csOpaque);
    WindowDC dc(image->Parent()->Handle());
    // Corners and a point away from the controls placed over the pictures.
    EXPECT_EQ(GetPixel(dc.Get(), image->Left() + 2, image->Top() + 2), face);
    EXPECT_EQ(GetPixel(dc.Get(), image->Left() + image->Width() - 2, image->Top() + image->Height() - 2), face);
    EXPECT_EQ(GetPixel(dc.Get(), image->Left() + 60, image->Top() + 60), face);
  }
  // Image2 keeps its stored height without a picture to size it by.
  EXPECT_EQ(Form1->Image2->Height(), 102);
}

}  // namespace
