#include "ui/Form.h"

#include <exception>

#include "ui/Application.h"

namespace {

constexpr char kWindowClass[] = "TKestraneForm";

void RegisterFormClass() {
  static const bool registered = [] {
    WNDCLASSA windowClass = {};
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kWindowClass;
    return RegisterClassA(&windowClass) != 0;
  }();
  (void)registered;
}

}  // namespace

TCustomForm::TCustomForm(const Style& style) {
  RegisterFormClass();
  RECT bounds = {0, 0, style.clientWidth, style.clientHeight};
  AdjustWindowRectEx(&bounds, style.style, FALSE, style.exStyle);
  handle_ = CreateWindowExA(style.exStyle, kWindowClass, style.caption.c_str(), style.style, CW_USEDEFAULT,
                            CW_USEDEFAULT, bounds.right - bounds.left, bounds.bottom - bounds.top,
                            Application ? Application->Handle() : nullptr, nullptr, GetModuleHandleA(nullptr),
                            nullptr);
  SetWindowLongPtrA(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrA(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&StaticWndProc));
  if (Application) Application->RegisterForm(*this);
}

TCustomForm::~TCustomForm() {
  if (handle_) {
    SetWindowLongPtrA(handle_, GWLP_USERDATA, 0);
    DestroyWindow(handle_);
  }
}

void TCustomForm::Show() {
  try {
    FormShow();
  } catch (const std::exception& error) {
    Application->HandleException(&error);
  } catch (...) {
    Application->HandleException(nullptr);
  }
  if (!shownBefore_) CenterOnScreen();
  shownBefore_ = true;
  ShowWindow(handle_, SW_SHOW);
  SetForegroundWindow(handle_);
}

void TCustomForm::CenterOnScreen() {
  RECT bounds;
  GetWindowRect(handle_, &bounds);
  const int width = bounds.right - bounds.left;
  const int height = bounds.bottom - bounds.top;
  SetWindowPos(handle_, nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT TCustomForm::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE && Application && Application->MainForm() == this) {
    Application->Terminate();
    return 0;
  }
  return DefWindowProcA(handle_, message, wParam, lParam);
}

// The catch point: an exception escaping a handler is shown by the error
// display and the message loop goes on.
LRESULT CALLBACK TCustomForm::StaticWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* form = reinterpret_cast<TCustomForm*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (!form) return DefWindowProcA(window, message, wParam, lParam);
  try {
    return form->WndProc(message, wParam, lParam);
  } catch (const std::exception& error) {
    Application->HandleException(&error);
  } catch (...) {
    Application->HandleException(nullptr);
  }
  return 0;
}
