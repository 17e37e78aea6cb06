#include "ui/ErrorDisplay.h"

#include "base/Exception.h"
#include "base/WideText.h"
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
  // A message that names a file is shown whole, in UTF-16; any other goes
  // through the system's code page, as the ANSI box would take it.
  const auto* own = dynamic_cast<const Exception*>(&error);
  std::wstring text = own && !own->WideMessage().empty() ? own->WideMessage() : Widen(error.what());
  if (!text.empty() && text.back() > L'.') text += L'.';
  ApplicationMessageBox(text, Widen(Application ? Application->Title() : std::string()), MB_OK | MB_ICONSTOP);
}

int ApplicationMessageBox(const std::wstring& text, const std::wstring& caption, UINT flags) {
  HWND active = GetActiveWindow();
  HWND owner = Application ? Application->ModalOwner() : active;
  int result = 0;
  {
    DisabledThreadWindows disabled;
    result = MessageBoxW(owner, text.c_str(), caption.c_str(), flags);
  }
  if (active && IsWindow(active)) SetActiveWindow(active);
  return result;
}
