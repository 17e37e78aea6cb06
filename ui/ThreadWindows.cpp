#include "ui/ThreadWindows.h"

namespace {

BOOL CALLBACK CollectWindow(HWND window, LPARAM list) {
  if (IsWindowVisible(window) && IsWindowEnabled(window)) reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}

}  // namespace

DisabledThreadWindows::DisabledThreadWindows() {
  EnumThreadWindows(GetCurrentThreadId(), &CollectWindow, reinterpret_cast<LPARAM>(&windows_));
  for (HWND window : windows_) EnableWindow(window, FALSE);
}

DisabledThreadWindows::~DisabledThreadWindows() {
  for (HWND window : windows_) {
    if (IsWindow(window)) EnableWindow(window, TRUE);
  }
}
