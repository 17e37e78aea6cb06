// Keyboard input through the platform, and steps that run while a modal
// loop (a dialog, a message box) holds the test's thread.
#pragma once

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <vector>

// Presses keys as the keyboard would: each down in order, then each up in
// reverse order (so {VK_SHIFT, VK_TAB} is Shift+Tab).
void PressKeys(std::initializer_list<WORD> keys);
// Holds a key as the keyboard does: down, `repeats` repeated downs, up.
void HoldKey(WORD key, int repeats);
// Moves the pointer to a point of the screen as the mouse would.
void MovePointerTo(POINT point);
// Moves the pointer there and clicks the left button.
void ClickAt(POINT point);

// Runs its steps in order from a timer of this thread, which also fires
// inside nested modal loops: each step runs once its condition holds. After
// `timeoutMs` without finishing, the script gives up: it posts WM_CLOSE to the
// thread's active window (ending a dialog's loop) and records TimedOut().
class ModalScript {
 public:
  struct Step {
    std::function<bool()> ready;
    std::function<void()> action;
  };
  explicit ModalScript(std::vector<Step> steps, DWORD timeoutMs = 10000);
  ~ModalScript();
  ModalScript(const ModalScript&) = delete;
  ModalScript& operator=(const ModalScript&) = delete;

  bool Finished() const { return next_ == steps_.size(); }
  bool TimedOut() const { return timedOut_; }

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
  void Run();

  std::vector<Step> steps_;
  size_t next_ = 0;
  DWORD start_;
  DWORD timeoutMs_;
  bool timedOut_ = false;
  UINT_PTR timer_ = 0;
};

// The visible, active top-level window of this thread with this caption.
HWND ActiveWindowWithCaption(const char* caption);
