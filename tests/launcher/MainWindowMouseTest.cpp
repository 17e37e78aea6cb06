// The mouse on the key labels of the "Controls" page: a click is a press
// and a release inside the same label, wherever the pointer went between.
#include <string>

#include "tests/launcher/MainWindowFixture.h"

namespace {

class KeyLabelMouseTest : public ControlsPageTest {
 protected:
  void SetUp() override {
    ControlsPageTest::SetUp();
    for (TLabel* label : {Form1->UpLBL, Form1->FireLBL}) {
      label->OnClick = [this](TControl& sender) { clicks_ += sender.Name() + " "; };
    }
  }

  // Sends one mouse message to the panel that holds the diagram, at a point
  // of its client area.
  void Mouse(UINT message, int x, int y) {
    SendMessageA(Form1->Panel1->Handle(), message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(x, y));
  }

  std::string clicks_;
};

struct Gesture {
  const char* name;
  POINT press;
  POINT release;
  bool doubleClick;
  const char* clicks;
};

TEST_F(KeyLabelMouseTest, AClickIsAPressAndAReleaseInsideTheSameLabel) {
  // FireLBL is at (699, 96, 33, 33) over Shape5 (684, 91, 63, 43); UpLBL at
  // (130, 4) over Shape7.
  const Gesture gestures[] = {
      {"press and release inside", {715, 112}, {720, 120}, false, "FireLBL "},
      {"at the label's corners", {699, 96}, {731, 128}, false, "FireLBL "},
      {"inside, then released outside", {715, 112}, {760, 112}, false, ""},
      {"outside, then released inside", {760, 112}, {715, 112}, false, ""},
      {"from one label to another", {715, 112}, {140, 20}, false, ""},
      {"on the circle's ring outside the label", {690, 112}, {690, 112}, false, ""},
      {"double click", {715, 112}, {715, 112}, true, "FireLBL "},
  };
  for (const Gesture& row : gestures) {
    SCOPED_TRACE(row.name);
    clicks_.clear();
    Mouse(WM_LBUTTONDOWN, row.press.x, row.press.y);
    Mouse(WM_MOUSEMOVE, row.release.x, row.release.y);
    Mouse(WM_LBUTTONUP, row.release.x, row.release.y);
    if (row.doubleClick) {
      Mouse(WM_LBUTTONDBLCLK, row.release.x, row.release.y);
      Mouse(WM_LBUTTONUP, row.release.x, row.release.y);
    }
    EXPECT_EQ(clicks_, row.clicks);
    EXPECT_EQ(GetCapture(), nullptr);
  }
}

TEST_F(KeyLabelMouseTest, ThePressCapturesTheMouseForTheLabel) {
  Mouse(WM_LBUTTONDOWN, 140, 20);
  EXPECT_EQ(GetCapture(), Form1->Panel1->Handle());
  Mouse(WM_MOUSEMOVE, 500, 300);
  Mouse(WM_LBUTTONUP, 140, 20);
  EXPECT_EQ(clicks_, "UpLBL ");
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(KeyLabelMouseTest, ADisabledOrHiddenLabelLetsTheMouseThrough) {
  for (bool hide : {false, true}) {
    SCOPED_TRACE(hide ? "hidden" : "disabled");
    clicks_.clear();
    if (hide) {
      Form1->FireLBL->SetVisible(false);
    } else {
      Form1->FireLBL->SetEnabled(false);
    }
    EXPECT_EQ(Form1->Panel1->GraphicControlAt({715, 112}, false), Form1->Shape5);
    Mouse(WM_LBUTTONDOWN, 715, 112);
    Mouse(WM_LBUTTONUP, 715, 112);
    EXPECT_EQ(clicks_, "");
    Form1->FireLBL->SetVisible(true);
    Form1->FireLBL->SetEnabled(true);
  }
}

}  // namespace
