// The screen's logical resolution, which the forms scale their stored layout
// to and fonts convert between points and pixels with.
#pragma once

// Logical pixels per inch (vertical) of the screen's context, read once.
int ScreenPixelsPerInch();
// Replaces the resolution read from the screen, for forms created after the
// call (lets a test lay a window out as a 120 pixels-per-inch screen would).
void SetScreenPixelsPerInch(int pixelsPerInch);
