/*
 * Installs a CBT hook on the constructing thread. When a dialog of class #32770 is activated, the
 * hook appends its caption and each non-empty static text to boxes, then posts OK to close it. One
 * static pointer routes the hook to the answerer built most recently, and the destructor clears
 * that pointer.
 */
#include "tests/support/MessageBoxAnswerer.h"

MessageBoxAnswerer* MessageBoxAnswerer::current_ = nullptr;

MessageBoxAnswerer::MessageBoxAnswerer() {
  current_ = this;
  hook_ = SetWindowsHookExA(WH_CBT, &Hook, nullptr, GetCurrentThreadId());
}

MessageBoxAnswerer::~MessageBoxAnswerer() {
  UnhookWindowsHookEx(hook_);
  current_ = nullptr;
}

LRESULT CALLBACK MessageBoxAnswerer::Hook(int code, WPARAM wParam, LPARAM lParam) {
  HWND box = reinterpret_cast<HWND>(wParam);
  char kind[32] = {};
  if (code == HCBT_ACTIVATE && current_ && GetClassNameA(box, kind, sizeof kind) && lstrcmpA(kind, "#32770") == 0) {
    char text[256] = {};
    GetWindowTextA(box, text, sizeof text);
    current_->boxes += std::string(text) + ": ";
    EnumChildWindows(box, &RecordText, 0);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

BOOL CALLBACK MessageBoxAnswerer::RecordText(HWND child, LPARAM) {
  char name[32] = {};
  GetClassNameA(child, name, sizeof name);
  char line[256] = {};
  GetWindowTextA(child, line, sizeof line);
  if (lstrcmpiA(name, "Static") == 0 && line[0]) current_->boxes += std::string(line) + ";";
  return TRUE;
}
