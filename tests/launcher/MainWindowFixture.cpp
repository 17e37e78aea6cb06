#include "tests/launcher/MainWindowFixture.h"

POINT MainWindowTest::Origin(const TControl& control, HWND window) {
  POINT point = {control.Left(), control.Top()};
  const TWinControl* parent = control.Parent();
  MapWindowPoints(parent->Handle(), window, &point, 1);
  return point;
}
