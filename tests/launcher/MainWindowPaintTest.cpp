// The "Controls" page as it appears on the screen, read back from the
// windows' pixels.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/launcher/MainWindowFixture.h"
#include "tests/ui/PictureTesting.h"
#include "ui/Handles.h"

namespace {

class ControlsPagePaintTest : public ControlsPageTest {
 protected:
  void SetUp() override {
    ControlsPageTest::SetUp();
    UpdateWindow(Form1->Handle());
    RedrawWindow(Form1->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  }

  // The colour at a point of a control's parent window.
  static COLORREF Pixel(const TControl& control, int x, int y) {
    WindowDC dc(control.Parent()->Handle());
    return GetPixel(dc.Get(), control.Left() + x, control.Top() + y);
  }
};

TEST_F(ControlsPagePaintTest, EachCircleIsFilledWithItsColourAtItsCentre) {
  struct Row {
    TShape* TForm1::*shape;
    COLORREF fill;
  };
  const Row rows[] = {
      {&TForm1::Shape7, RGB(255, 0, 0)},     {&TForm1::Shape8, RGB(255, 0, 0)},
      {&TForm1::Shape1, RGB(255, 255, 255)}, {&TForm1::Shape10, RGB(255, 255, 255)},
      {&TForm1::Shape2, RGB(255, 255, 255)}, {&TForm1::Shape3, RGB(0, 255, 0)},
      {&TForm1::Shape4, RGB(255, 255, 255)}, {&TForm1::Shape5, RGB(255, 255, 255)},
      {&TForm1::Shape9, RGB(255, 255, 255)}, {&TForm1::Shape6, RGB(255, 255, 255)},
  };
  for (const Row& row : rows) {
    const TShape& shape = *(Form1->*row.shape);
    SCOPED_TRACE(shape.Name());
    // The circle's ring, a pixel of its corner outside it, and its fill
    // away from the label's text band.
    const int diameter = std::min(shape.Width(), shape.Height()) - 1;
    const int left = (shape.Width() - 1 - diameter) / 2 + 1;
    EXPECT_EQ(Pixel(shape, shape.Width() / 2, 1), RGB(0, 0, 0));
    EXPECT_EQ(Pixel(shape, left, shape.Height() / 2), RGB(0, 0, 0));
    EXPECT_EQ(Pixel(shape, 1, 1), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(Pixel(shape, shape.Width() / 2, 4), row.fill);
    EXPECT_EQ(Pixel(shape, left + 3, shape.Height() / 2), row.fill);
  }
}

// Counts the pixels of a colour in a control's rectangle.
int CountPixels(const TControl& control, COLORREF colour) {
  WindowDC dc(control.Parent()->Handle());
  int count = 0;
  for (int y = 0; y < control.Height(); ++y) {
    for (int x = 0; x < control.Width(); ++x)
      count += GetPixel(dc.Get(), control.Left() + x, control.Top() + y) == colour;
  }
  return count;
}

TEST_F(ControlsPagePaintTest, AKeyLabelDrawsItsTextOverItsCircle) {
  // Showing the window loaded a key code into every label: start without.
  Form1->FireLBL->SetCaption("");
  UpdateWindow(Form1->Panel1->Handle());
  const int ringOnly = CountPixels(*Form1->FireLBL, GetSysColor(COLOR_WINDOWTEXT));
  Form1->FireLBL->SetCaption("83");
  UpdateWindow(Form1->Panel1->Handle());
  const int withText = CountPixels(*Form1->FireLBL, GetSysColor(COLOR_WINDOWTEXT));
  EXPECT_GT(withText, ringOnly + 20) << "the text is drawn";
  // The text lies in the band 5 pixels below the label's top, centred: the
  // circle's white shows at the label's centre line left of the digits.
  EXPECT_EQ(Pixel(*Form1->FireLBL, 2, 16), RGB(255, 255, 255));
  // The label is transparent: the circle and the panel show around the text.
  EXPECT_EQ(Pixel(*Form1->Shape5, 2, 2), GetSysColor(COLOR_BTNFACE));
}

// The pixels of a control's rectangle, row by row.
std::vector<COLORREF> Pixels(const TControl& control) {
  WindowDC dc(control.Parent()->Handle());
  std::vector<COLORREF> pixels;
  for (int y = 0; y < control.Height(); ++y) {
    for (int x = 0; x < control.Width(); ++x)
      pixels.push_back(GetPixel(dc.Get(), control.Left() + x, control.Top() + y));
  }
  return pixels;
}

TEST_F(ControlsPagePaintTest, AnEmptyKeyLabelDrawsNothing) {
  Form1->FireLBL->SetCaption("");
  UpdateWindow(Form1->Panel1->Handle());
  const std::vector<COLORREF> withLabel = Pixels(*Form1->FireLBL);
  Form1->FireLBL->SetVisible(false);
  UpdateWindow(Form1->Panel1->Handle());
  EXPECT_EQ(Pixels(*Form1->FireLBL), withLabel);
}

TEST_F(ControlsPagePaintTest, Label8IsAnOpaqueBandAndTheSpacerDrawsNothing) {
  const COLORREF band = GetSysColor(COLOR_CAPTIONTEXT);
  const TLabel& label = *Form1->Label8;
  EXPECT_EQ(Pixel(label, 1, 1), band);
  EXPECT_EQ(Pixel(label, label.Width() - 1, label.Height() - 1), band);
  EXPECT_EQ(Pixel(label, 1, label.Height()), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(CountPixels(*Form1->Bevel2, GetSysColor(COLOR_BTNFACE)), 864 * 5);
}

// The dark pixels of a text drawn in black on white, in Tahoma of the
// headings' 19-pixel height.
int InkOfTahoma(const std::string& text, bool bold) {
  FontHandle font = TahomaFont(-19, bold);
  Canvas canvas(600, 30, 0xFFFFFF);
  {
    SelectedObject selected(canvas.DC(), font.Get());
    SetBkMode(canvas.DC(), TRANSPARENT);
    TextOutA(canvas.DC(), 0, 0, text.c_str(), static_cast<int>(text.size()));
  }
  int ink = 0;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 600; ++x) ink += (canvas.Pixel(x, y) & 0xFF) < 128;
  }
  return ink;
}

TEST_F(ControlsPagePaintTest, TheHeadingIsBold) {
  const TLabel& heading = *Form1->Label1;
  WindowDC dc(heading.Parent()->Handle());
  int ink = 0;
  for (int y = 0; y < heading.Height(); ++y) {
    for (int x = 0; x < 600; ++x) ink += GetRValue(GetPixel(dc.Get(), heading.Left() + x, heading.Top() + y)) < 128;
  }
  const int regular = InkOfTahoma(heading.Caption(), false);
  const int bold = InkOfTahoma(heading.Caption(), true);
  EXPECT_NEAR(ink, bold, bold / 10) << "drawn as Tahoma bold is";
  EXPECT_GT(ink, regular * 5 / 4) << "bold text has heavier strokes than regular: " << ink << " against " << regular;
}

// A system colour changed for as long as it lives.
class ChangedSystemColour {
 public:
  ChangedSystemColour(int index, COLORREF colour) : index_(index), saved_(GetSysColor(index)) {
    SetSysColors(1, &index_, &colour);
  }
  ~ChangedSystemColour() { SetSysColors(1, &index_, &saved_); }
  ChangedSystemColour(const ChangedSystemColour&) = delete;
  ChangedSystemColour& operator=(const ChangedSystemColour&) = delete;

 private:
  int index_;
  COLORREF saved_;
};

int Brightness(COLORREF colour) {
  return (299 * GetRValue(colour) + 587 * GetGValue(colour) + 114 * GetBValue(colour)) / 1000;
}

TEST(AddCreditsTest, ItsTextStandsOutOnTheBandWhateverTheCaptionTextColour) {
  // The classic light caption text, and the black of current systems.
  for (const COLORREF band : {RGB(255, 255, 255), RGB(0, 0, 0)}) {
    SCOPED_TRACE(band);
    ChangedSystemColour captionText(COLOR_CAPTIONTEXT, band);
    const auto application = ShowMainWindow(1);
    UpdateWindow(Form1->Handle());
    const TLabel& label = *Form1->Label8;
    WindowDC dc(label.Parent()->Handle());
    ASSERT_EQ(GetPixel(dc.Get(), label.Left() + 1, label.Top() + 1), band);
    int ink = 0;
    for (int y = 0; y < label.Height(); ++y) {
      for (int x = 0; x < label.Width(); ++x) {
        ink += std::abs(Brightness(GetPixel(dc.Get(), label.Left() + x, label.Top() + y)) - Brightness(band)) > 128;
      }
    }
    EXPECT_GT(ink, 60) << "the text's pixels that stand out on the band";
  }
}

TEST_F(ControlsPagePaintTest, AChangedCaptionInvalidatesOnlyTheLabel) {
  HWND panel = Form1->Panel1->Handle();
  ValidateRect(panel, nullptr);
  Form1->UpLBL->SetCaption("65");
  RECT update;
  ASSERT_TRUE(GetUpdateRect(panel, &update, FALSE));
  EXPECT_EQ(update.left, 130);
  EXPECT_EQ(update.top, 4);
  EXPECT_EQ(update.right, 163);
  EXPECT_EQ(update.bottom, 37);

  // The same caption again changes nothing.
  ValidateRect(panel, nullptr);
  Form1->UpLBL->SetCaption("65");
  EXPECT_FALSE(GetUpdateRect(panel, &update, FALSE));
}

}  // namespace
