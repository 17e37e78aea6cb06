// The control-panel diagram worked from the keyboard alone: reached with
// Tab, walked with the arrow keys under a visible focus mark, a key captured
// with Enter or Space; seen in the page's pixels, pictures included.
#include <algorithm>
#include <initializer_list>

#include "tests/launcher/MainWindowFixture.h"
#include "tests/support/ScreenFrame.h"
#include "tests/support/ScriptedInput.h"

namespace {

class KeyDiagramTest : public ControlsPageTest {
 protected:
  void SetUp() override {
    ControlsPageTest::SetUp();
    Form1->PC1->SetFocus();
    plain_ = Page();
  }

  // Presses the keys and lets the window handle them.
  void Press(std::initializer_list<WORD> keys) {
    PressKeys(keys);
    application_->ProcessMessages();
  }

  // The "Controls" page with the windows on it, as the screen shows it.
  Frame Page() {
    application_->ProcessMessages();
    UpdateWindow(Form1->Controls->Handle());
    UpdateWindow(Form1->Panel1->Handle());
    WindowDC dc = WindowDC::WithChildren(Form1->Controls->Handle());
    return GrabFrame(dc.Get(), PageRect());
  }

  static RECT PageRect() {
    RECT page;
    GetClientRect(Form1->Controls->Handle(), &page);
    return page;
  }

  // The smallest rectangle holding every pixel of the page that differs
  // from the page before the diagram had the focus (empty when none does).
  RECT ChangedFromPlain() {
    const Frame now = Page();
    const int width = PageRect().right;
    RECT changed = {};
    for (size_t i = 0; i < now.size(); ++i) {
      if (now[i] == plain_[i]) continue;
      const RECT pixel = {static_cast<int>(i % width), static_cast<int>(i / width), static_cast<int>(i % width) + 1,
                          static_cast<int>(i / width) + 1};
      UnionRect(&changed, &changed, &pixel);
    }
    return changed;
  }

  // A key label's rectangle on the page.
  static RECT OnPage(const TLabel& label) {
    RECT bounds = label.BoundsRect();
    if (label.Parent() == Form1->Panel1) OffsetRect(&bounds, Form1->Panel1->Left(), Form1->Panel1->Top());
    return bounds;
  }

  Frame plain_;
};

bool Contains(const RECT& outer, const RECT& inner) {
  RECT common;
  return IntersectRect(&common, &outer, &inner) && EqualRect(&common, &inner);
}

bool Capturing() { return IsWindowVisible(PickWinF->Handle()); }

// Everything that changes on the page is the mark, around the marked label;
// without the focus the page is as it was, pixel for pixel.
TEST_F(KeyDiagramTest, TabAndTheArrowsWalkTheTenLabelsInPictureOrderUnderAFocusMark) {
  const TLabel* const order[] = {Form1->UpLBL,    Form1->DownLBL,  Form1->ReverseLBL, Form1->P1LBL,
                                 Form1->HyperLBL, Form1->SmartLBL, Form1->ThrustLBL,  Form1->FireLBL,
                                 Form1->PauseLBL, Form1->CreditLBL};
  Press({VK_TAB});
  for (const TLabel* label : order) {
    SCOPED_TRACE(label->Name());
    if (label != order[0]) Press({VK_RIGHT});
    const RECT changed = ChangedFromPlain();
    EXPECT_FALSE(IsRectEmpty(&changed)) << "a visible mark";
    EXPECT_TRUE(Contains(OnPage(*label), changed)) << "on the marked label alone";
  }
  Press({VK_DOWN});
  EXPECT_TRUE(Contains(OnPage(*Form1->CreditLBL), ChangedFromPlain())) << "the last label stays marked";
  Press({VK_UP});
  EXPECT_TRUE(Contains(OnPage(*Form1->PauseLBL), ChangedFromPlain()));
  Press({VK_LEFT});
  EXPECT_TRUE(Contains(OnPage(*Form1->FireLBL), ChangedFromPlain()));
  Press({VK_TAB});
  EXPECT_EQ(GetFocus(), Form1->SaveBTN->Enabled() ? Form1->SaveBTN->Handle() : Form1->Button2->Handle());
  // Back where the plain page was grabbed (a focused button lies over the
  // page's lower edge).
  Form1->PC1->SetFocus();
  const RECT changed = ChangedFromPlain();
  EXPECT_TRUE(IsRectEmpty(&changed)) << "no mark without the focus";
}

TEST_F(KeyDiagramTest, EnterAndSpaceCaptureTheMarkedLabelsKey) {
  Press({VK_TAB});
  Press({VK_RIGHT});
  {
    ModalScript script({{&Capturing, [] { PressKeys({'Q'}); }}});
    Press({VK_RETURN});
    EXPECT_TRUE(script.Finished());
  }
  EXPECT_EQ(Form1->DownLBL->Caption(), "81");
  EXPECT_EQ(Form1->UpLBL->Caption(), "83") << "only the marked label";
  EXPECT_EQ(GetFocus(), Form1->Panel1->Handle()) << "the focus comes back to the diagram";
  Press({VK_RIGHT});
  {
    ModalScript script({{&Capturing, [] { PressKeys({'W'}); }}});
    Press({VK_SPACE});
    EXPECT_TRUE(script.Finished());
  }
  EXPECT_EQ(Form1->ReverseLBL->Caption(), "87");
  EXPECT_FALSE(Capturing());
}

}  // namespace
