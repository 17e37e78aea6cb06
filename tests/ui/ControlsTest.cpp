// The control kinds on a small window of their own: event rules of the
// platform controls, the circle's geometry, stacking of aligned controls and
// drawing without a device context.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/Exception.h"
#include "tests/support/MessageBoxRecorder.h"
#include "ui/Application.h"
#include "ui/Handles.h"
#include "ui/StoredLayout.h"

namespace {

class TTestForm : public TForm {
 public:
  TTestForm() : TForm("TestForm", "TTestForm") {
    ReadLayout([this](TLayoutReader& r) {
      r.Window(*this).ClientSize(300, 200).Font("Tahoma", -13);
      // Top2 is read before Top1 although its stored top is lower, and Panel shares Top2's stored
      // top of 50. Text, Box and Combo are added to Panel, so their bounds are relative to it.
      r.Add(Top2, "Top2", *this).Bounds(0, 50, 300, 10).Align(alTop);
      r.Add(Top1, "Top1", *this).Bounds(0, 20, 300, 30).Align(alTop);
      r.Add(Panel, "Panel", *this).Bounds(0, 50, 300, 40).Align(alTop);
      r.Add(Bottom, "Bottom", *this).Bounds(0, 0, 300, 25).Align(alBottom);
      r.Add(Text, "Text", *Panel).Bounds(210, 8, 65, 17).Caption("Loops");
      r.Add(Box, "Box", *Panel).Bounds(8, 8, 120, 17).Caption("Option");
      r.Add(Combo, "Combo", *Panel).Bounds(140, 8, 60, 24).Items({"0", "1", "2"});
      r.Add(Status, "Status", *this).Bounds(8, 120, 200, 16).Caption("Status");
    });
  }
  TBevel* Top2 = nullptr;
  TBevel* Top1 = nullptr;
  TPanel* Panel = nullptr;
  TBevel* Bottom = nullptr;
  TLabel* Text = nullptr;
  TCheckBox* Box = nullptr;
  TComboBox* Combo = nullptr;
  TLabel* Status = nullptr;
};

class ControlsTest : public testing::Test {
 protected:
  void SetUp() override {
    // Each test gets a fresh application, and CreateForm sets form_. The handlers below append to
    // events_, so a test compares the order of events as one string.
    application_ = std::make_unique<TApplication>();
    application_->CreateForm(form_);
    form_->Box->OnClick = [this](TControl& sender) { events_ += "click " + sender.Name() + ";"; };
    // Text() is read when the click runs. The expected "Combo(1)" therefore shows that the text is
    // already updated when OnClick fires.
    form_->Combo->OnClick = [this](TControl&) { events_ += "click Combo(" + form_->Combo->Text() + ");"; };
    form_->Combo->OnChange = [this](TControl&) { events_ += "change Combo;"; };
  }

  std::unique_ptr<TApplication> application_;
  TTestForm* form_ = nullptr;
  std::string events_;
};

TEST_F(ControlsTest, ACheckBoxSetFromCodeRunsItsClickHandlerOnlyOnAChange) {
  // Going from unchecked to checked is a change, so this call runs OnClick. The identical call two
  // lines below changes nothing and runs no handler, which leaves a single "click Box;".
  form_->Box->SetChecked(true);
  EXPECT_EQ(SendMessageA(form_->Box->Handle(), BM_GETCHECK, 0, 0), BST_CHECKED);
  form_->Box->SetChecked(true);
  EXPECT_EQ(events_, "click Box;");

  // The user's click (the platform's BN_CLICKED) toggles it the same way.
  SendMessageA(form_->Box->Handle(), BM_CLICK, 0, 0);
  // BM_CLICK toggles the checked box back to unchecked and adds a second click entry.
  EXPECT_FALSE(form_->Box->Checked());
  EXPECT_EQ(SendMessageA(form_->Box->Handle(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(events_, "click Box;click Box;");
}

TEST_F(ControlsTest, AComboBoxSetFromCodeRunsNoHandler) {
  // Selecting from code runs neither OnClick nor OnChange, not even the first time, when the index
  // really changes.
  form_->Combo->SetItemIndex(2);
  EXPECT_EQ(form_->Combo->ItemIndex(), 2);
  EXPECT_EQ(form_->Combo->Text(), "2");
  form_->Combo->SetItemIndex(2);
  EXPECT_EQ(events_, "");

  // A pick from the list: the text first, then the click and the change.
  SendMessageA(form_->Combo->Handle(), CB_SETCURSEL, 1, 0);
  // CB_SETCURSEL alone sends no notification. The test therefore sends the CBN_SELCHANGE a user's
  // pick would produce to the combo's parent, Panel. The expected trace shows it reaching the
  // combo's handlers.
  SendMessageA(form_->Panel->Handle(), WM_COMMAND, MAKEWPARAM(0, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(form_->Combo->Handle()));
  EXPECT_EQ(events_, "click Combo(1);change Combo;");
}

TEST_F(ControlsTest, TopAlignedControlsStackByTheirTopAndBottomOnesFromTheBottom) {
  // Top1 (top 20) comes before Top2 (top 50); Top2 and Panel share top 50:
  // the graphic Top2 is placed first.
  struct Row {
    const TControl* control;
    RECT bounds;
  };
  // Top1 (stored top 20) goes first at 0 with height 30. Top2 and Panel share top 50; Top2 comes
  // next at 30 with height 10, then Panel at 40. Bottom sits at the foot: 200 - 25 = 175.
  const Row rows[] = {
      {form_->Top1, {0, 0, 300, 30}},
      {form_->Top2, {0, 30, 300, 10}},
      {form_->Panel, {0, 40, 300, 40}},
      {form_->Bottom, {0, 175, 300, 25}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.control->Name());
    EXPECT_EQ(row.control->Left(), row.bounds.left);
    EXPECT_EQ(row.control->Top(), row.bounds.top);
    // In these rows right and bottom hold the width and height, not edges.
    EXPECT_EQ(row.control->Width(), row.bounds.right);
    EXPECT_EQ(row.control->Height(), row.bounds.bottom);
  }
  // Hiding a stacked control closes the gap; showing it opens it again.
  form_->Top1->SetVisible(false);
  // With Top1 hidden, everything moves up by its 30 pixels: Top2 to 0 and Panel from 40 to 10.
  EXPECT_EQ(form_->Top2->Top(), 0);
  EXPECT_EQ(form_->Panel->Top(), 10);
  form_->Top1->SetVisible(true);
  EXPECT_EQ(form_->Top1->Top(), 0);
  EXPECT_EQ(form_->Panel->Top(), 40);
}

TEST_F(ControlsTest, AnAutoSizeLabelTakesTheSizeOfItsText) {
  TLabel& label = *form_->Text;
  // The label was stored 65 wide and 17 high. Auto-sizing replaces both with the size of "Loops".
  EXPECT_LT(label.Width(), 65) << "the stored width gives way to the text's";
  EXPECT_EQ(label.Height(), 16);
  label.SetCaption("");
  const int oneLine = label.Height();
  EXPECT_EQ(oneLine, 16) << "an empty label is one line high";
  label.SetCaption("Two\nlines");
  // Each line adds one line height, so two lines are exactly twice the height of one.
  EXPECT_EQ(label.Height(), 2 * oneLine);
}

TEST_F(ControlsTest, ALabelThatShrinksLeavesNothingOfItsLongerText) {
  form_->Show();
  TLabel& label = *form_->Status;
  label.SetCaption("Version Available: Checking...");
  // UpdateWindow paints synchronously, so each caption has really been drawn before the next step.
  UpdateWindow(form_->Handle());
  const int longRight = label.Left() + label.Width();
  label.SetCaption("174");
  UpdateWindow(form_->Handle());
  ASSERT_LT(label.Left() + label.Width(), longRight);
  WindowDC dc(form_->Handle());
  // GetPixel returns an RGB value, so the form's colour is converted before the comparison.
  const COLORREF background = ColorToRGB(form_->Color());
  int marked = 0;
  // The scan covers the strip between the short text's right edge and the long text's old right
  // edge, across the label's height. Any pixel there that differs from the form's background
  // counts as a leftover.
  for (int x = label.Left() + label.Width(); x < longRight; ++x) {
    for (int y = label.Top(); y < label.Top() + label.Height(); ++y) {
      if (GetPixel(dc.Get(), x, y) != background) ++marked;
    }
  }
  EXPECT_EQ(marked, 0) << "pixels of the longer text remain beside the shorter one";
}

// The outermost pixels of the circle's ring that a TShape draws.
RECT DrawnExtent(int width, int height) {
  TShape shape("Circle");
  shape.SetBounds(0, 0, width, height);
  shape.SetShape(stCircle);
  shape.SetPenWidth(2);
  WindowDC screen;
  HDC dc = CreateCompatibleDC(screen.Get());
  BitmapHandle bitmap(CreateCompatibleBitmap(screen.Get(), width, height));
  // The extent starts inverted, with left and top at the size and right and bottom at -1, so the
  // first black pixel sets all four. If no pixel is black, the inverted rectangle comes back
  // unchanged.
  RECT extent = {width, height, -1, -1};
  {
    // The inner block ends this selection before DeleteDC is called.
    SelectedObject selected(dc, bitmap.Get());
    const RECT all = {0, 0, width, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    TCanvas canvas(dc);
    shape.Paint(canvas);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        // Only pure black counts as the ring; the grey fill and any other colour are skipped.
        // Right and bottom are stored one past the last black pixel.
        if (GetPixel(dc, x, y) != RGB(0, 0, 0)) continue;
        extent = {std::min<LONG>(extent.left, x), std::min<LONG>(extent.top, y), std::max<LONG>(extent.right, x + 1),
                  std::max<LONG>(extent.bottom, y + 1)};
      }
    }
  }
  DeleteDC(dc);
  return extent;
}

TEST(ShapeTest, ACircleIsCentredInItsBoundsInsideItsPen) {
  struct Row {
    const char* name;
    SIZE size;
    RECT ellipse;
  };
  // For example, Shape7 is 49 by 41 with its ellipse at 5..45 by 1..41. The drawn left is expected
  // at 4 ± 1 and the right at 45 ± 1, and 4 + 45 = 49 equals the width.
  const Row rows[] = {
      {"Shape7", {49, 41}, {5, 1, 45, 41}},  {"Shape1", {53, 43}, {6, 1, 48, 43}},
      {"Shape10", {57, 43}, {8, 1, 50, 43}}, {"Shape2", {56, 43}, {7, 1, 49, 43}},
      {"Shape5", {63, 43}, {11, 1, 53, 43}}, {"Shape6", {56, 44}, {7, 1, 50, 44}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const RECT drawn = DrawnExtent(row.size.cx, row.size.cy);
    // The platform's ellipse lies within its rectangle, right and bottom
    // edges exclusive; a pen two pixels wide reaches one pixel outside it.
    EXPECT_NEAR(drawn.left, row.ellipse.left - 1, 1);
    EXPECT_NEAR(drawn.top, row.ellipse.top - 1, 1);
    EXPECT_NEAR(drawn.right, row.ellipse.right, 1);
    EXPECT_NEAR(drawn.bottom, row.ellipse.bottom, 1);
    // Equal margins mean left = width - right, that is, left + right = width.
    EXPECT_NEAR(drawn.left + drawn.right, row.size.cx, 1) << "centred horizontally";
  }
}

TEST(CanvasTest, DrawingWithoutADeviceContextIsRefused) {
  TCanvas canvas;
  try {
    canvas.Ellipse(0, 0, 10, 10);
    // FAIL returns from the test, so the catch runs only when Ellipse threw the expected type.
    FAIL() << "no exception";
  } catch (const EInvalidOperation& error) {
    EXPECT_STREQ(error.what(), "Canvas does not allow drawing");
  }
}

}  // namespace

namespace {

TEST_F(ControlsTest, AnExceptionInAHandlerIsShownAndTheProgramGoesOn) {
  MessageBoxRecorder recorder;
  form_->Box->OnClick = [](TControl&) { throw Exception("Unable to write to settings.ini"); };
  SendMessageA(form_->Box->Handle(), BM_CLICK, 0, 0);
  // The box shows the program's name, then the message with a full stop added.
  EXPECT_EQ(recorder.Seen(), "ui_controls_test: Unable to write to settings.ini.;");

  // EAbort ends the handler silently.
  recorder.boxes.clear();
  form_->Box->OnClick = [](TControl&) { throw EAbort("Operation aborted"); };
  SendMessageA(form_->Box->Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(recorder.Seen(), "");

  // The show handler fails, and the window is shown all the same.
  form_->OnShow = [](TControl&) { throw Exception("Connection refused."); };
  // Show is called after OnShow throws, and the window still ends up visible.
  form_->Show();
  EXPECT_EQ(recorder.Seen(), "ui_controls_test: Connection refused.;");
  EXPECT_TRUE(IsWindowVisible(form_->Handle()));
}

}  // namespace
