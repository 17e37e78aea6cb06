/*
 * Keeps the process-wide screen resolution and screen cursor, together with a count of cursor
 * changes.
 */
#include "ui/Screen.h"

#include "ui/Handles.h"

namespace {

int& PixelsPerInch() {
  // Read from WindowDC's device context on first use only; later calls return the stored or
  // replaced value.
  static int pixelsPerInch = GetDeviceCaps(WindowDC().Get(), LOGPIXELSY);
  return pixelsPerInch;
}

}  // namespace

int ScreenPixelsPerInch() { return PixelsPerInch(); }

void SetScreenPixelsPerInch(int pixelsPerInch) { PixelsPerInch() = pixelsPerInch; }

namespace {

TCursor screenCursor = crDefault;
int screenCursorChanges = 0;

// Only the hourglass has its own pointer; every other cursor value shows the arrow.
HCURSOR CursorHandle(TCursor cursor) { return LoadCursorA(nullptr, cursor == crHourGlass ? IDC_WAIT : IDC_ARROW); }

}  // namespace

TCursor ScreenCursor() { return screenCursor; }

void SetScreenCursor(TCursor cursor) {
  screenCursor = cursor;
  ++screenCursorChanges;
  SetCursor(CursorHandle(cursor));
}

bool ShowScreenCursor() {
  if (screenCursor == crDefault) return false;
  SetCursor(CursorHandle(screenCursor));
  return true;
}

int ScreenCursorChanges() { return screenCursorChanges; }
