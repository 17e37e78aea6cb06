// The calling thread's top-level windows on the screen, and disabling them
// while a modal form or message box is up.
#pragma once

#include <windows.h>

#include <vector>

// The visible top-level windows of the calling thread.
std::vector<HWND> ThreadWindowsShown();

// Disables every visible, enabled top-level window of the calling thread for
// as long as it lives, and re-enables those that still exist when it goes.
class DisabledThreadWindows {
 public:
  DisabledThreadWindows();
  ~DisabledThreadWindows();
  DisabledThreadWindows(const DisabledThreadWindows&) = delete;
  DisabledThreadWindows& operator=(const DisabledThreadWindows&) = delete;

 private:
  std::vector<HWND> windows_;
};
