#include "ui/ErrorDisplay.h"

#include "base/Exception.h"
#include "base/WideText.h"
#include "ui/Application.h"
#include "ui/ThreadWindows.h"

namespace {

// Moves the application window to the centre of another monitor and puts it
// back afterwards, so the box it owns appears where the user is looking.
class MovedApplicationWindow {
 public:
  MovedApplicationWindow(HWND window, HWND active) : window_(window) {
    if (!window_ || !active) return;
    HMONITOR target = MonitorFromWindow(active, MONITOR_DEFAULTTONEAREST);
    if (target == MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST)) return;
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoA(target, &info) || !GetWindowRect(window_, &old_)) return;
    const RECT& area = info.rcWork;
    moved_ = SetWindowPos(window_, nullptr, (area.left + area.right) / 2, (area.top + area.bottom) / 2, 0, 0, kFlags);
  }
  ~MovedApplicationWindow() {
    if (moved_) SetWindowPos(window_, nullptr, old_.left, old_.top, 0, 0, kFlags);
  }
  MovedApplicationWindow(const MovedApplicationWindow&) = delete;
  MovedApplicationWindow& operator=(const MovedApplicationWindow&) = delete;

 private:
  static constexpr UINT kFlags = SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOSIZE | SWP_NOZORDER;
  HWND window_;
  RECT old_ = {};
  bool moved_ = false;
};

}  // namespace

void ReportException() {
  if (HWND capture = GetCapture()) SendMessageA(capture, WM_CANCELMODE, 0, 0);
  try {
    throw;
  } catch (const EAbort&) {
  } catch (const Exception& error) {
    if (Application && Application->OnException) {
      Application->OnException(error);
    } else {
      ShowErrorBox(error);
    }
  } catch (const std::exception& error) {
    // Not one of the program's exceptions (the runtime's own, such as running
    // out of memory): shown the same way, as nothing else handles it.
    ShowErrorBox(error);
  } catch (...) {
    ShowErrorBox(Exception("Unknown exception"));
  }
}

void ShowErrorBox(const std::exception& error) {
  // A message that names a file is shown whole, in UTF-16; any other goes
  // through the system's code page, as the ANSI box would take it.
  const auto* own = dynamic_cast<const Exception*>(&error);
  std::wstring text = own && !own->WideMessage().empty() ? own->WideMessage() : Widen(error.what());
  if (!text.empty() && text.back() > L'.') text += L'.';
  ApplicationMessageBox(text, Widen(Application ? Application->Title() : std::string()), MB_OK | MB_ICONSTOP);
}

int ApplicationMessageBox(const std::wstring& text, const std::wstring& caption, UINT flags) {
  HWND active = GetActiveWindow();
  HWND owner = Application ? Application->Handle() : nullptr;
  int result = 0;
  {
    MovedApplicationWindow moved(owner, active);
    DisabledThreadWindows disabled;
    result = MessageBoxW(owner, text.c_str(), caption.c_str(), flags);
  }
  if (active && IsWindow(active)) SetActiveWindow(active);
  return result;
}
