// Pixels read back from a device context: the screen's, to see what the
// display shows, or a window's, to see what the program has drawn.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "ui/Handles.h"

// 0xRRGGBB pixels, row by row.
using Frame = std::vector<uint32_t>;

// The pixels of a rectangle of a device context.
Frame GrabFrame(HDC source, const RECT& area);

// The named events through which a test and the frame watcher
// (FrameWatcher.cpp) take turns.
inline void CloseEvent(HANDLE event) { CloseHandle(event); }
using EventHandle = OwnedHandle<HANDLE, CloseEvent>;
