/*
 * Creates keyboard and mouse input with SendInput, and steps through modal loops with ModalScript.
 * A thread timer ticks every 20 ms while any message loop of the thread runs, and each tick
 * performs the next step once its ready() holds. A file-scope map from timer id to script lets
 * Tick find its script without a window.
 */
#include "tests/support/ScriptedInput.h"

#include <map>
#include <string>

namespace {

std::map<UINT_PTR, ModalScript*> scripts;

}  // namespace

// All keys go down in order and come up in reverse, in a single SendInput call. For example,
// {VK_CONTROL, 'A'} gives Ctrl down, A down, A up, Ctrl up.
void PressKeys(std::initializer_list<WORD> keys) {
  std::vector<INPUT> inputs;
  for (WORD key : keys) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    inputs.push_back(input);
  }
  for (auto key = keys.end(); key != keys.begin();) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = *--key;
    input.ki.dwFlags = KEYEVENTF_KEYUP;
    inputs.push_back(input);
  }
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void HoldKey(WORD key, int repeats) {
  // Sends repeats + 1 key-downs, then one key-up: with repeats 2 that is down, down, down, up.
  std::vector<INPUT> inputs(static_cast<size_t>(repeats) + 2);
  for (INPUT& input : inputs) {
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
  }
  inputs.back().ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void MovePointerTo(POINT point) {
  // Absolute input is in 1/65536 of the screen; rounded up, it maps back
  // onto the same pixel.
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  INPUT input = {};
  input.type = INPUT_MOUSE;
  // For example, x 100 on a 1920-pixel-wide screen gives (6553600 + 1919) / 1920 = 3414.
  input.mi.dx = (point.x * 65536 + width - 1) / width;
  input.mi.dy = (point.y * 65536 + height - 1) / height;
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &input, sizeof input);
}

void ClickAt(POINT point) {
  MovePointerTo(point);
  INPUT inputs[2] = {};
  inputs[0].type = inputs[1].type = INPUT_MOUSE;
  inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, inputs, sizeof(INPUT));
}

ModalScript::ModalScript(std::vector<Step> steps, DWORD timeoutMs)
    : steps_(std::move(steps)), start_(GetTickCount()), timeoutMs_(timeoutMs) {
  // With no window, the system picks the timer id, which then serves as the key into scripts.
  timer_ = SetTimer(nullptr, 0, 20, &Tick);
  scripts[timer_] = this;
}

ModalScript::~ModalScript() {
  KillTimer(nullptr, timer_);
  scripts.erase(timer_);
}

void CALLBACK ModalScript::Tick(HWND, UINT, UINT_PTR timer, DWORD) {
  if (auto found = scripts.find(timer); found != scripts.end()) found->second->Run();
}

void ModalScript::Run() {
  // After every step has run, or after a timeout, later ticks do nothing.
  if (Finished() || timedOut_) return;
  if (GetTickCount() - start_ > timeoutMs_) {
    timedOut_ = true;
    // On timeout, closing the active window lets the modal loop return instead of blocking the
    // test.
    if (HWND active = GetActiveWindow()) PostMessageA(active, WM_CLOSE, 0, 0);
    return;
  }
  // Steps run strictly in order, at most one per tick, and each waits until its ready() holds.
  if (!steps_[next_].ready()) return;
  steps_[next_++].action();
}

// Returns the calling thread's active window only if it is visible and its caption is exactly this
// text; otherwise nullptr.
HWND ActiveWindowWithCaption(const char* caption) {
  HWND active = GetActiveWindow();
  char text[256] = {};
  if (!active || !IsWindowVisible(active) || !GetWindowTextA(active, text, sizeof text)) return nullptr;
  return std::string(text) == caption ? active : nullptr;
}
