// The main window laid out for a screen of 120 pixels per inch: the window
// font follows the resolution and every stored position and size follows
// the font's text height (Tahoma at 16 pixels: 19 high, against the 16 the
// layout was designed with).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "launcher/Unit1.h"
#include "tests/launcher/MainWindowFixture.h"
#include "ui/Application.h"
#include "ui/Handles.h"
#include "ui/Screen.h"

namespace {

class ScalingTest : public testing::Test {
 protected:
  void SetUp() override {
    designed_ = ScreenPixelsPerInch();
    SetScreenPixelsPerInch(120);
    application_ = std::make_unique<TApplication>();
    application_->CreateForm(Form1);
  }
  void TearDown() override {
    application_.reset();
    SetScreenPixelsPerInch(designed_);
  }

  int designed_ = 96;
  std::unique_ptr<TApplication> application_;
};

TEST_F(ScalingTest, TheWindowGrowsByTheRatioOfTheNewTextHeight) {
  ASSERT_EQ(TahomaTextExtent(-16, "0").cy, 19) << "the figures below assume Tahoma's metrics";
  EXPECT_EQ(Form1->Font().Height(), -16);
  EXPECT_EQ(Form1->PixelsPerInch(), 120);
  EXPECT_EQ(Form1->ClientWidth(), 1036);
  EXPECT_EQ(Form1->ClientHeight(), 781);

  struct Row {
    const char* name;
    const TControl* control;
    RECT bounds;  // left, top, width, height
  };
  const Row rows[] = {
      {"SaveBTN", Form1->SaveBTN, {422, 749, 89, 30}},      {"Button2", Form1->Button2, {526, 749, 89, 30}},
      {"FireLBL", Form1->FireLBL, {830, 114, 39, 39}},      {"Shape7", Form1->Shape7, {145, 0, 58, 49}},
      {"CabModeCHK", Form1->CabModeCHK, {57, 76, 258, 39}}, {"PC1", Form1->PC1, {0, 169, 1036, 589}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.control->Left(), row.bounds.left);
    EXPECT_EQ(row.control->Top(), row.bounds.top);
    EXPECT_EQ(row.control->Width(), row.bounds.right);
    EXPECT_EQ(row.control->Height(), row.bounds.bottom);
  }
  // Panel1 keeps its share of the page: from 44 to 356 scaled.
  EXPECT_EQ(Form1->Panel1->Height(), 371);
  // A key label's own font: 11 points at 120 pixels per inch, scaled to 13.
  EXPECT_EQ(Form1->FireLBL->Font().Height(), -22);
  // Labels that size themselves are measured again in the new font.
  EXPECT_EQ(Form1->Label6->Height(), 19);
}

// The height of a text in Tahoma of a character height, wrapped at words
// to a width.
int TahomaWrappedHeight(int fontHeight, const std::string& text, int width) {
  FontHandle font = TahomaFont(fontHeight);
  WindowDC screen;
  SelectedObject selected(screen.Get(), font.Get());
  RECT rect = {0, 0, width, 0};
  DrawTextA(screen.Get(), text.c_str(), -1, &rect, DT_CALCRECT | DT_WORDBREAK);
  return rect.bottom;
}

// At any resolution every check box holds its whole caption beside its
// check mark, on one line or wrapped, "Add Credits" stays on the coin strip,
// and the loops' label stays clear of the loops' box.
TEST_F(ScalingTest, NoCaptionIsCutAt96And120And144PixelsPerInch) {
  for (const int pixelsPerInch : {96, 120, 144}) {
    SCOPED_TRACE(pixelsPerInch);
    application_.reset();
    SetScreenPixelsPerInch(pixelsPerInch);
    application_ = std::make_unique<TApplication>();
    application_->CreateForm(Form1);
    const int fontHeight = Form1->Font().Height();
    // The platform draws a caption from half a figure right of the check
    // mark; a multi-line box wraps it at words.
    const int captionLeft = GetSystemMetrics(SM_CXMENUCHECK) + TahomaTextExtent(fontHeight, "0").cx / 2;
    for (const TCheckBox* box :
         {Form1->CabModeCHK, Form1->Player1StartCHK, Form1->PauseCHK, Form1->WorldCHK, Form1->VersionCHK}) {
      SCOPED_TRACE(box->Name());
      const int room = box->Width() - captionLeft;
      if (GetWindowLongA(box->Handle(), GWL_STYLE) & BS_MULTILINE) {
        EXPECT_GE(box->Height(), TahomaWrappedHeight(fontHeight, box->Caption(), room));
      } else {
        EXPECT_GE(room, TahomaTextExtent(fontHeight, box->Caption()).cx);
      }
    }
    EXPECT_LE(Form1->Player1StartCHK->Top() + Form1->Player1StartCHK->Height(), Form1->PauseCHK->Top());
    EXPECT_LE(Form1->PauseCHK->Top() + Form1->PauseCHK->Height(), Form1->LoopsCBO->Top());
    const RECT strip = Form1->Image2->BoundsRect();
    const RECT credits = Form1->Label8->BoundsRect();
    RECT common;
    EXPECT_TRUE(IntersectRect(&common, &strip, &credits) && EqualRect(&common, &credits))
        << "Add Credits lies on the coin strip";
    EXPECT_LE(Form1->Label6->Left() + Form1->Label6->Width(), Form1->LoopsCBO->Left());
    EXPECT_LE(Form1->LoopsCBO->Left() + Form1->LoopsCBO->Width(), Form1->Label7->Left());
  }
}

TEST_F(ScalingTest, NothingIsScaledAtTheDesignedResolution) {
  application_.reset();
  SetScreenPixelsPerInch(96);
  application_ = std::make_unique<TApplication>();
  application_->CreateForm(Form1);
  EXPECT_EQ(Form1->Font().Height(), -13);
  EXPECT_EQ(Form1->ClientWidth(), 872);
  EXPECT_EQ(Form1->FireLBL->Font().Height(), -19);
  EXPECT_EQ(Form1->SaveBTN->Left(), 355);
}

}  // namespace
