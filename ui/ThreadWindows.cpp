/*
 * Lists the calling thread's visible top-level windows and disables them for the lifetime of a
 * scope.
 */
#include "ui/ThreadWindows.h"

namespace {

BOOL CALLBACK CollectWindow(HWND window, LPARAM list) {
  if (IsWindowVisible(window)) reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}

}  // namespace

std::vector<HWND> ThreadWindowsShown() {
  std::vector<HWND> windows;
  EnumThreadWindows(GetCurrentThreadId(), &CollectWindow, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

DisabledThreadWindows::DisabledThreadWindows() {
  for (HWND window : ThreadWindowsShown()) {
    if (IsWindowEnabled(window)) {
      // Only the windows this object disabled are recorded, so a window that was already disabled
      // stays disabled afterwards.
      windows_.push_back(window);
      EnableWindow(window, FALSE);
    }
  }
}

DisabledThreadWindows::~DisabledThreadWindows() {
  for (HWND window : windows_) {
    // IsWindow skips windows destroyed while they were disabled.
    if (IsWindow(window)) EnableWindow(window, TRUE);
  }
}
