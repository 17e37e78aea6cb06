// Disables every visible, enabled top-level window of the calling thread for
// as long as it lives (a modal form or message box is up), and re-enables
// those that still exist when it goes.
#pragma once

#include <windows.h>

#include <vector>

class DisabledThreadWindows {
 public:
  DisabledThreadWindows();
  ~DisabledThreadWindows();
  DisabledThreadWindows(const DisabledThreadWindows&) = delete;
  DisabledThreadWindows& operator=(const DisabledThreadWindows&) = delete;

 private:
  std::vector<HWND> windows_;
};
