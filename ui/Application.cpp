#include "ui/Application.h"

#include "base/Exception.h"
#include "ui/Form.h"

TApplication* Application = nullptr;

namespace {

constexpr char kWindowClass[] = "TApplication";

// The default title: the executable's file name from the platform (at most
// 255 characters, OEM to ANSI), without folder, cut at its first full stop,
// lower case after the first character.
std::string DefaultTitle() {
  char path[256] = {};
  GetModuleFileNameA(nullptr, path, 255);
  OemToCharA(path, path);
  std::string name(path);
  const size_t slash = name.rfind('\\');
  if (slash != std::string::npos) name.erase(0, slash + 1);
  const size_t dot = name.find('.');
  if (dot != std::string::npos) name.erase(dot);
  if (!name.empty()) CharLowerBuffA(name.data() + 1, static_cast<DWORD>(name.size() - 1));
  return name;
}

}  // namespace

TApplication::TApplication() {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.hIcon = LoadIconA(windowClass.hInstance, "MAINICON");
  windowClass.lpszClassName = kWindowClass;
  RegisterClassA(&windowClass);
  const std::string title = DefaultTitle();
  // Visible in the taskbar's sense but of zero size, so it owns the button.
  handle_ = CreateWindowExA(0, kWindowClass, title.c_str(),
                            WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                            GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0,
                            nullptr, nullptr, windowClass.hInstance, nullptr);
  Application = this;
}

TApplication::~TApplication() {
  if (handle_) DestroyWindow(handle_);
  Application = nullptr;
}

std::string TApplication::Title() const {
  char text[256] = {};
  const int length = GetWindowTextA(handle_, text, sizeof text);
  return std::string(text, length > 0 ? static_cast<size_t>(length) : 0);
}

void TApplication::RegisterForm(TCustomForm& form) {
  if (!mainForm_) mainForm_ = &form;
}

void TApplication::Run() {
  if (mainForm_) {
    ShowWindow(handle_, SW_SHOWNORMAL);
    mainForm_->Show();
  }
  while (!terminated_) HandleMessage();
}

void TApplication::Terminate() { PostQuitMessage(0); }

bool TApplication::ProcessMessage() {
  MSG msg;
  if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
  if (msg.message == WM_QUIT) {
    terminated_ = true;
  } else {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return true;
}

void TApplication::ProcessMessages() {
  while (ProcessMessage()) {
  }
}

void TApplication::HandleMessage() {
  if (!ProcessMessage()) {
    Idle();
    if (!terminated_) WaitMessage();
  }
}

void TApplication::Idle() {}

void TApplication::HandleException(const std::exception* error) {
  if (dynamic_cast<const EAbort*>(error)) return;
  const std::string text = error ? error->what() : "Unknown exception";
  const std::string title = Title();
  MessageBoxA(handle_, text.c_str(), title.c_str(), MB_OK | MB_ICONSTOP);
}
