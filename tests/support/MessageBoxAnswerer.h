// Answers every message box of the calling thread as it opens, so a test can
// see what the error display showed without a person pressing OK.
#pragma once

#include <windows.h>

#include <string>

class MessageBoxAnswerer {
 public:
  MessageBoxAnswerer();
  ~MessageBoxAnswerer();
  MessageBoxAnswerer(const MessageBoxAnswerer&) = delete;
  MessageBoxAnswerer& operator=(const MessageBoxAnswerer&) = delete;

  // Each box as "<caption>: <text line>;<text line>;...".
  std::string boxes;

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);
  static BOOL CALLBACK RecordText(HWND child, LPARAM);

  static MessageBoxAnswerer* current_;
  HHOOK hook_ = nullptr;
};
