/*
 * Installs a CBT hook on the constructing thread. When a #32770 dialog is activated, the hook
 * stores the box's caption, message, owner and whether it shows the stop icon, runs whileOpen, and
 * then posts OK. A file-scope pointer routes the hook to the recorder built most recently. Texts
 * are read in UTF-16 and kept as UTF-8.
 */
#include "tests/support/MessageBoxRecorder.h"

#include "base/WideText.h"

namespace {

MessageBoxRecorder* current = nullptr;

}  // namespace

MessageBoxRecorder::MessageBoxRecorder() {
  current = this;
  hook_ = SetWindowsHookExA(WH_CBT, &Hook, nullptr, GetCurrentThreadId());
}

std::string MessageBoxRecorder::Seen() const {
  std::string seen;
  for (const Box& box : boxes) seen += box.caption + ": " + box.text + ";";
  return seen;
}

MessageBoxRecorder::~MessageBoxRecorder() {
  UnhookWindowsHookEx(hook_);
  current = nullptr;
}

LRESULT CALLBACK MessageBoxRecorder::Hook(int code, WPARAM wParam, LPARAM lParam) {
  HWND window = reinterpret_cast<HWND>(wParam);
  char kind[32] = {};
  if (code == HCBT_ACTIVATE && current && GetClassNameA(window, kind, sizeof kind) && lstrcmpA(kind, "#32770") == 0) {
    Box box;
    wchar_t text[2048] = {};
    GetWindowTextW(window, text, std::size(text));
    box.caption = Narrow(text, CP_UTF8);
    // The message is the static control with the id 0xFFFF.
    GetDlgItemTextW(window, 0xFFFF, text, std::size(text));
    box.text = Narrow(text, CP_UTF8);
    box.owner = GetWindow(window, GW_OWNER);
    EnumChildWindows(window, &FindStopIcon, reinterpret_cast<LPARAM>(&box.stopIcon));
    current->boxes.push_back(box);
    if (current->whileOpen) current->whileOpen();
    PostMessageA(window, WM_COMMAND, IDOK, 0);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

BOOL CALLBACK MessageBoxRecorder::FindStopIcon(HWND child, LPARAM found) {
  // Looks for an icon-style static control that shows the system hand icon. LoadIconA with a null
  // instance returns the shared system icon, so the handles are equal when the box shows that
  // icon.
  if ((GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON &&
      reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0)) == LoadIconA(nullptr, IDI_HAND)) {
    *reinterpret_cast<bool*>(found) = true;
  }
  return TRUE;
}
