// Repainting a window together with the windows inside it without showing
// any of them half drawn.
#pragma once

#include <windows.h>

// Paints the window and every visible window inside it into an off-screen
// picture, each as its own painting would, and puts that on the screen in
// one step, in place of their own painting.
void RepaintAtOnce(HWND window);
