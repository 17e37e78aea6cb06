// Records every platform message box of this thread as it opens, then
// presses its OK button.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

class MessageBoxRecorder {
 public:
  struct Box {
    std::string caption;  // UTF-8, as the texts below
    std::string text;
    HWND owner = nullptr;
    bool stopIcon = false;
  };

  MessageBoxRecorder();
  ~MessageBoxRecorder();
  MessageBoxRecorder(const MessageBoxRecorder&) = delete;
  MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

  std::vector<Box> boxes;
  // The boxes seen so far, as "<caption>: <text>;" each.
  std::string Seen() const;
  // Runs while each box is up, before it is answered.
  std::function<void()> whileOpen;

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);
  static BOOL CALLBACK FindStopIcon(HWND child, LPARAM found);

  HHOOK hook_ = nullptr;
};
