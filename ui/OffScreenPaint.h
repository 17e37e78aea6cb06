// Repainting a window together with the windows inside it without showing
// any of them half drawn.
#pragma once

#include <windows.h>

// Paints the window and every visible window inside it into an off-screen
// picture and puts that on the screen in one step. Their own painting
// follows, over the same pixels, so the final picture is what it would be.
void RepaintAtOnce(HWND window);
