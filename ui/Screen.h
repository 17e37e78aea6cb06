// The screen's logical resolution, which the forms scale their stored layout
// to and fonts convert between points and pixels with.
#pragma once

// Logical pixels per inch (vertical) of the screen's context, read once.
int ScreenPixelsPerInch();
// Replaces the resolution read from the screen, for forms created after the
// call (lets a test lay a window out as a 120 pixels-per-inch screen would).
void SetScreenPixelsPerInch(int pixelsPerInch);

// The screen cursor: the pointer shown over every window of the program.
enum TCursor { crDefault = 0, crHourGlass = -11 };
TCursor ScreenCursor();
void SetScreenCursor(TCursor cursor);
// A window's answer to the platform's cursor request: while the screen
// cursor is not the default, shows it and returns true; otherwise the
// window shows its own.
bool ShowScreenCursor();
// How many times the screen cursor has been set, so that one who restores
// it can tell whether someone else changed it in between.
int ScreenCursorChanges();
