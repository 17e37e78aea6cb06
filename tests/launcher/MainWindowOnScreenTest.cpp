// The main window shown on screens of a given size at a given resolution.
// CTest runs this program in Wine desktops of several sizes
// (tests/support/in-wine-desktop.sh), each with the cases meant for it; the
// resolution is the one the window is laid out for, the pixels those that
// the desktop shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/launcher/MainWindowFixture.h"
#include "tests/ui/PictureTesting.h"
#include "ui/Screen.h"

namespace {

const auto* const environment = testing::AddGlobalTestEnvironment(new PictureModulesEnvironment);

// The main window with its "Controls" page in front, laid out for the
// resolution of the test's parameter.
class OnScreenTest : public testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    designed_ = ScreenPixelsPerInch();
    SetScreenPixelsPerInch(GetParam());
    application_ = ShowMainWindow(1);
    RedrawWindow(Form1->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  }
  void TearDown() override {
    application_.reset();
    SetScreenPixelsPerInch(designed_);
  }

  static RECT WorkArea() {
    RECT area = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    return area;
  }

  int designed_ = 96;
  std::unique_ptr<TApplication> application_;
};

std::string Resolution(const testing::TestParamInfo<int>& info) { return "At" + std::to_string(info.param); }

bool Contains(const RECT& outer, const RECT& inner) {
  RECT common;
  return IntersectRect(&common, &outer, &inner) && EqualRect(&common, &inner);
}

using FitTest = OnScreenTest;

// Save and Launch can be reached: the whole window lies in the work area,
// and at the centre of each button the screen shows that button. The window
// is as large as the screen allows: shrunk, it is less than one step of the
// layout's scale (a sixteenth) short of the work area.
TEST_P(FitTest, SaveAndLaunchAreOnTheScreen) {
  // A change enables Save: the screen finds no disabled window at a point.
  Form1->CabModeCHK->SetChecked(!Form1->CabModeCHK->Checked());
  const RECT area = WorkArea();
  RECT window;
  GetWindowRect(Form1->Handle(), &window);
  EXPECT_TRUE(Contains(area, window)) << "window " << window.left << "," << window.top << " to " << window.right << ","
                                      << window.bottom;
  for (const TButton* button : {Form1->SaveBTN, Form1->Button2}) {
    SCOPED_TRACE(button->Caption());
    RECT bounds;
    GetWindowRect(button->Handle(), &bounds);
    EXPECT_TRUE(Contains(area, bounds));
    const POINT centre = {(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
    EXPECT_EQ(WindowFromPoint(centre), button->Handle());
  }
  const int resolutionFont = MulDiv(-13, GetParam(), 96);
  if (Form1->Font().Height() != resolutionFont) {
    EXPECT_GT(window.bottom - window.top + 658 / 16, area.bottom - area.top) << "shrunk more than needed";
  }
}

INSTANTIATE_TEST_SUITE_P(Screen, FitTest, testing::Values(96, 120, 144), Resolution);

using CoinStripTest = OnScreenTest;

// Dark: the coin strip's background, black in its picture.
bool Dark(COLORREF colour) { return GetRValue(colour) + GetGValue(colour) + GetBValue(colour) < 3 * 0x40; }

// The strip as the page shows it keeps its picture's proportions (864 x 102),
// and the credit circle and "Add Credits" lie on it: the strip shows right
// below and beside each.
TEST_P(CoinStripTest, KeepsItsProportionsWithTheCircleAndAddCreditsOnIt) {
  const TImage& strip = *Form1->Image2;
  WindowDC page(Form1->Controls->Handle());
  // Where the strip ends on the page, from its middle down: the page's
  // background follows it.
  int bottom = strip.Top() + strip.Height() / 2;
  while (Dark(GetPixel(page.Get(), 2, bottom))) ++bottom;
  const int height = bottom - strip.Top();
  EXPECT_NEAR(height, MulDiv(strip.Width(), 102, 864), 2);
  if (GetParam() == 96) {
    EXPECT_EQ(height, 102) << "unchanged at the designed resolution";
  }
  for (const TControl* control :
       {static_cast<const TControl*>(Form1->Shape6), static_cast<const TControl*>(Form1->Label8)}) {
    SCOPED_TRACE(control->Name());
    const RECT bounds = control->BoundsRect();
    EXPECT_TRUE(Dark(GetPixel(page.Get(), bounds.left + 1, bounds.bottom)));
    EXPECT_TRUE(Dark(GetPixel(page.Get(), bounds.right - 2, bounds.bottom)));
    EXPECT_TRUE(Dark(GetPixel(page.Get(), bounds.left - 1, bounds.bottom - 2)));
    EXPECT_TRUE(Dark(GetPixel(page.Get(), bounds.right, bounds.bottom - 2)));
  }
}

INSTANTIATE_TEST_SUITE_P(Screen, CoinStripTest, testing::Values(96, 168, 192), Resolution);

}  // namespace
