// Tool-tip hints over the key labels. The pointer is really moved (the
// hints read its position); time passes through the hint timer, which the
// test expires instead of waiting for it.
#include <string>

#include "tests/launcher/MainWindowFixture.h"
#include "ui/HintWindow.h"

namespace {

class HintTest : public ControlsPageTest {
 protected:
  // Each test brings the main window to the foreground first. RestOn and ShownHint then work on
  // the Controls page that ControlsPageTest shows.
  void SetUp() override {
    ControlsPageTest::SetUp();
    SetForegroundWindow(Form1->Handle());
  }

  // Moves the pointer to a point of a control and tells its window.
  POINT RestOn(const TControl& control, int x, int y) {
    const TWinControl* window = dynamic_cast<const TWinControl*>(&control);
    POINT point = {x, y};
    // A label has no window of its own, so the point is moved into its parent's client area by the
    // label's position. For example, (16, 16) on FireLBL at (699, 96) becomes (715, 112).
    if (!window) {
      window = control.Parent();
      point = {control.Left() + x, control.Top() + y};
    }
    const POINT client = point;
    ClientToScreen(window->Handle(), &point);
    SetCursorPos(point.x, point.y);
    // Pending messages are handled first, so any move the platform reports for SetCursorPos comes
    // before the WM_MOUSEMOVE sent next. The sent message makes sure the window sees the move even
    // when the platform reports none.
    application_->ProcessMessages();  // the move the platform reports, if it does
    SendMessageA(window->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y));
    // The screen point is returned so a test can compare it with the hint window's rectangle.
    return point;
  }

  std::string ShownHint() const {
    const THintWindow& hint = application_->HintWindow();
    // A hidden hint window reads as "(none)", even if it still holds its last text.
    if (!IsWindowVisible(hint.Handle())) return "(none)";
    char text[128] = {};
    GetWindowTextA(hint.Handle(), text, sizeof text);
    return text;
  }
};

TEST_F(HintTest, RestingOnAKeyLabelShowsItsHintBelowThePointerAfterThePause) {
  const POINT pointer = RestOn(*Form1->FireLBL, 16, 16);
  EXPECT_EQ(application_->HintControl(), Form1->FireLBL);
  EXPECT_EQ(application_->HintTimerMode(), THintTimerMode::Show);
  EXPECT_EQ(application_->HintTimerPause(), 500);
  // Before the timer expires, only the pending show is recorded: the control, the Show mode and
  // its 500 ms pause.
  EXPECT_EQ(ShownHint(), "(none)");

  application_->ExpireHintTimer();
  EXPECT_EQ(ShownHint(), "Fire button");
  RECT hint;
  GetWindowRect(application_->HintWindow().Handle(), &hint);
  EXPECT_EQ(hint.left, pointer.x);
  EXPECT_GT(hint.top, pointer.y) << "below the pointer";
  EXPECT_LT(hint.top, pointer.y + 40);
  // Once the hint is shown, the timer switches to hiding it after 2500 ms.
  EXPECT_EQ(application_->HintTimerMode(), THintTimerMode::Hide);
  EXPECT_EQ(application_->HintTimerPause(), 2500);

  // Moving inside the label keeps the hint as it is.
  RestOn(*Form1->FireLBL, 20, 20);
  EXPECT_EQ(ShownHint(), "Fire button");

  application_->ExpireHintTimer();
  EXPECT_EQ(ShownHint(), "(none)");
  // After hiding, FireLBL stays the hint control, and resting on it again shows nothing.
  EXPECT_EQ(application_->HintControl(), Form1->FireLBL) << "the hint does not come back over the same label";
  RestOn(*Form1->FireLBL, 10, 10);
  EXPECT_EQ(ShownHint(), "(none)");
}

TEST_F(HintTest, MovingStraightToAnotherKeyLabelReplacesTheHintAtOnce) {
  RestOn(*Form1->FireLBL, 16, 16);
  application_->ExpireHintTimer();
  ASSERT_EQ(ShownHint(), "Fire button");
  RestOn(*Form1->ThrustLBL, 16, 16);
  EXPECT_EQ(ShownHint(), "Thrust button");
  EXPECT_EQ(application_->HintControl(), Form1->ThrustLBL);
}

TEST_F(HintTest, AKeyOrAClickCancelsTheHint) {
  for (UINT message : {WM_KEYDOWN, WM_LBUTTONDOWN}) {
    SCOPED_TRACE(message == WM_KEYDOWN ? "key" : "click");
    RestOn(*Form1->FireLBL, 16, 16);
    application_->ExpireHintTimer();
    ASSERT_EQ(ShownHint(), "Fire button");
    // The key or click is posted to Panel1 and handled through the loop. The button-up sent at the
    // end of each round pairs the click's button-down before the next round starts.
    PostMessageA(Form1->Panel1->Handle(), message, message == WM_KEYDOWN ? 'A' : MK_LBUTTON, 0);
    application_->ProcessMessages();
    EXPECT_EQ(ShownHint(), "(none)");
    EXPECT_EQ(application_->HintControl(), nullptr);
    EXPECT_EQ(application_->HintTimerMode(), THintTimerMode::None);
    SendMessageA(Form1->Panel1->Handle(), WM_LBUTTONUP, 0, 0);
  }
}

TEST_F(HintTest, ACircleOrThePictureShowsNoHint) {
  struct Row {
    const char* name;
    const TControl* control;
    POINT at;
  };
  // Each point lies on a control that has no hint text. The control is still recorded, but the
  // expired timer shows nothing and clears it.
  const Row rows[] = {
      {"circle ring", Form1->Shape4, {3, 21}},
      {"picture", Form1->Image3, {40, 280}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    RestOn(*row.control, row.at.x, row.at.y);
    EXPECT_EQ(application_->HintControl(), row.control);
    application_->ExpireHintTimer();
    EXPECT_EQ(ShownHint(), "(none)");
    EXPECT_EQ(application_->HintControl(), nullptr);
  }
}

}  // namespace
