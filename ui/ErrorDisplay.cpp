#include "ui/ErrorDisplay.h"

#include "base/Exception.h"
#include "ui/Application.h"
#include "ui/ThreadWindows.h"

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
  std::string text = error.what();
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  ApplicationMessageBox(text, Application ? Application->Title() : std::string(), MB_OK | MB_ICONSTOP);
}

int ApplicationMessageBox(const std::string& text, const std::string& caption, UINT flags) {
  HWND active = GetActiveWindow();
  HWND owner = Application ? Application->ModalOwner() : active;
  int result = 0;
  {
    DisabledThreadWindows disabled;
    result = MessageBoxA(owner, text.c_str(), caption.c_str(), flags);
  }
  if (active && IsWindow(active)) SetActiveWindow(active);
  return result;
}
