#include "ui/Application.h"

#include "base/Exception.h"
#include "ui/ErrorDisplay.h"
#include "ui/Form.h"
#include "ui/HintWindow.h"
#include "ui/ThreadWindows.h"

TApplication* Application = nullptr;

namespace {

constexpr char kWindowClass[] = "TApplication";

// Posted to the application window when it becomes active.
constexpr UINT kActivateMainForm = WM_APP + 1;

// A key message's previous key state: the key was already down.
constexpr LPARAM kKeyWasDown = 1 << 30;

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
  if (name.size() > 1) CharLowerBuffA(name.data() + 1, static_cast<DWORD>(name.size() - 1));
  return name;
}

// Messages that end a pending or shown hint before they are dispatched.
bool CancelsHint(UINT message) {
  return (message >= WM_KEYDOWN && message <= 0x108) ||  // key messages
         (message >= WM_LBUTTONDOWN && message <= WM_MOUSEWHEEL) || message == WM_NCMOUSEMOVE || message == WM_COMMAND;
}

// How far the visible part of the pointer image reaches below its hot spot,
// read from the cursor's mask; the system cursor height when unknown.
int CursorHeightBelowHotSpot() {
  ICONINFO info = {};
  HCURSOR cursor = GetCursor();
  if (!cursor || !GetIconInfo(cursor, &info)) return GetSystemMetrics(SM_CYCURSOR);
  BitmapHandle mask(info.hbmMask);
  BitmapHandle color(info.hbmColor);
  BITMAP bitmap = {};
  if (!GetObjectA(mask.Get(), sizeof bitmap, &bitmap) || bitmap.bmWidthBytes <= 0) {
    return GetSystemMetrics(SM_CYCURSOR);
  }
  // A monochrome cursor stacks its AND mask over its XOR mask.
  const int height = color ? bitmap.bmHeight : bitmap.bmHeight / 2;
  std::vector<BYTE> bits(static_cast<size_t>(bitmap.bmWidthBytes) * bitmap.bmHeight);
  if (!GetBitmapBits(mask.Get(), static_cast<LONG>(bits.size()), bits.data())) return GetSystemMetrics(SM_CYCURSOR);
  auto visible = [&](int row) {
    for (int x = 0; x < bitmap.bmWidth; ++x) {
      const BYTE bit = 0x80 >> (x % 8);
      const bool andBit = bits[static_cast<size_t>(row) * bitmap.bmWidthBytes + x / 8] & bit;
      const bool xorBit = !color && (bits[static_cast<size_t>(row + height) * bitmap.bmWidthBytes + x / 8] & bit);
      if (!andBit || xorBit) return true;
    }
    return false;
  };
  for (int row = height - 1; row >= 0; --row) {
    if (visible(row)) return row + 1 - static_cast<int>(info.yHotspot);
  }
  return GetSystemMetrics(SM_CYCURSOR);
}

bool ProgramIsInForeground() {
  DWORD process = 0;
  GetWindowThreadProcessId(GetForegroundWindow(), &process);
  return process == GetCurrentProcessId();
}

}  // namespace

TApplication::TApplication() {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = &WindowProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.hIcon = LoadIconA(windowClass.hInstance, "MAINICON");
  windowClass.lpszClassName = kWindowClass;
  RegisterClassA(&windowClass);
  const std::string title = DefaultTitle();
  // Visible in the taskbar's sense, so it owns the button, but a single
  // pixel under the main window. Not empty: Wine lets no empty window take
  // the keyboard, which a window manager gives the program's entry when it
  // is restored from a taskbar or chosen with Alt+Tab.
  handle_ = WindowHandle(CreateWindowExA(0, kWindowClass, title.c_str(),
                                         WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                                         GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 1, 1,
                                         nullptr, nullptr, windowClass.hInstance, nullptr));
  Application = this;
  hintWindow_ = std::make_unique<THintWindow>();
}

TApplication::~TApplication() {
  StopHintTimer();
  hintControl_ = nullptr;
  while (!forms_.empty()) forms_.pop_back();
  hintWindow_.reset();
  Application = nullptr;
}

std::string TApplication::Title() const {
  char text[256] = {};
  const int length = GetWindowTextA(handle_.Get(), text, sizeof text);
  return std::string(text, length > 0 ? static_cast<size_t>(length) : 0);
}

void TApplication::AdoptForm(std::unique_ptr<TCustomForm> form) {
  if (!mainForm_) mainForm_ = form.get();
  forms_.push_back(std::move(form));
}

void TApplication::Run() {
  if (!mainForm_) return;
  // Without the activation, which showing the main form takes next anyway.
  ShowWindow(handle_.Get(), SW_SHOWNA);
  mainForm_->Show();
  do {
    HandleMessage();
  } while (!terminated_);
}

void TApplication::Terminate() { PostQuitMessage(0); }

HWND TApplication::ModalOwner() const {
  if (HWND active = GetActiveWindow(); active && active != handle_.Get()) return active;
  if (mainForm_ && IsWindowVisible(mainForm_->Handle())) return mainForm_->Handle();
  return handle_.Get();
}

void TApplication::Minimize() {
  // Hidden this way, the windows come back when the application window is
  // restored (its SC_RESTORE shows them again).
  ShowOwnedPopups(handle_.Get(), FALSE);
  ShowWindow(handle_.Get(), SW_MINIMIZE);
}

void TApplication::ActivateMainForm() {
  if (!mainForm_ || !IsWindowVisible(mainForm_->Handle())) return;
  if (IsIconic(mainForm_->Handle())) ShowWindow(mainForm_->Handle(), SW_RESTORE);
  SetForegroundWindow(FrontWindow());
}

HWND TApplication::FrontWindow() const {
  HWND target = mainForm_->Handle();
  // The modal window open over it: the last of the chain of owned windows.
  for (bool found = true; found;) {
    found = false;
    for (HWND window : ThreadWindowsShown()) {
      if (GetWindow(window, GW_OWNER) == target) {
        target = window;
        found = true;
        break;
      }
    }
  }
  return target;
}

bool TApplication::SwallowedKeyMessage(const MSG& msg) {
  if (swallowedKey_ == 0 || msg.wParam != swallowedKey_) return false;
  switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (msg.lParam & kKeyWasDown) return true;
      swallowedKey_ = 0;
      return false;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      swallowedKey_ = 0;
      return true;
    default:
      return false;
  }
}

bool TApplication::ProcessMessage() {
  MSG msg;
  if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
  if (msg.message == WM_QUIT) {
    terminated_ = true;
    return true;
  }
  if (SwallowedKeyMessage(msg)) return true;
  if (CancelsHint(msg.message)) CancelHint();
  if (!IsDialogKey(msg)) {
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

// The navigation keys (Tab, Enter, Escape, the arrows) and the characters
// that may be a button's accelerator are offered to the focused control and
// then to its parents before the focused control sees them.
bool TApplication::IsDialogKey(const MSG& msg) {
  const bool navigation =
      msg.message == WM_KEYDOWN && (msg.wParam == VK_TAB || msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE ||
                                    (msg.wParam >= VK_LEFT && msg.wParam <= VK_DOWN));
  const bool character = msg.message == WM_CHAR || msg.message == WM_SYSCHAR;
  if (!navigation && !character) return false;
  HWND window = msg.hwnd;
  TWinControl* control = nullptr;
  while (window && !(control = TWinControl::FromHandle(window))) window = GetParent(window);
  if (!control) return false;
  if (character) {
    TCustomForm* form = GetParentForm(*control);
    return form && form->DialogChar(static_cast<char>(msg.wParam));
  }
  for (TControl* target = control; target; target = target->Parent()) {
    if (static_cast<TWinControl*>(target)->DialogKey(msg.wParam)) return true;
  }
  return false;
}

// The idle step is a catch point of its own.
void TApplication::Idle() {
  try {
    POINT cursor;
    GetCursorPos(&cursor);
    if (!FindControlAt(cursor, true)) CancelHint();
  } catch (...) {
    ReportException();
  }
}

void TApplication::HintMouseMessage() {
  POINT cursor;
  GetCursorPos(&cursor);
  TControl* control = FindControlAt(cursor, true);
  while (control && !control->ShowHintInForce()) control = control->Parent();
  if (!control) {
    CancelHint();
    return;
  }
  if (control == hintControl_ && PtInRect(&hintCursorRect_, cursor)) return;
  const int pause = hintActive_ ? kHintShortPause : kHintPause;
  if (!hintActive_ || pause != 0) {
    const bool active = hintActive_;
    CancelHint();
    hintActive_ = active;
    hintControl_ = control;
    StartHintTimer(pause, THintTimerMode::Show);
  } else {
    hintControl_ = control;
    ActivateHint(cursor);
  }
}

void TApplication::ActivateHint(POINT cursor) {
  if (!hintControl_ || !ProgramIsInForeground() || FindControlAt(cursor, false) != hintControl_) return;
  const std::string text = hintControl_->HintText();
  if (text.empty()) {
    CancelHint();
    return;
  }
  RECT rect = hintWindow_->CalcHintRect(text);
  OffsetRect(&rect, cursor.x, cursor.y + CursorHeightBelowHotSpot());
  // The control's rectangle on the screen: moving inside it keeps the hint.
  TWinControl* window = dynamic_cast<TWinControl*>(hintControl_);
  POINT origin = {0, 0};
  if (!window) {
    window = hintControl_->Parent();
    origin = {hintControl_->Left(), hintControl_->Top()};
  }
  ClientToScreen(window->Handle(), &origin);
  hintCursorRect_ = {origin.x, origin.y, origin.x + hintControl_->Width(), origin.y + hintControl_->Height()};
  hintActive_ = true;
  hintWindow_->ActivateHint(rect, text);
  StartHintTimer(kHintHidePause, THintTimerMode::Hide);
}

void TApplication::CancelHint() {
  if (!hintControl_) return;
  hintWindow_->ReleaseHandle();
  hintControl_ = nullptr;
  hintActive_ = false;
  StopHintTimer();
}

void TApplication::StartHintTimer(int pause, THintTimerMode mode) {
  StopHintTimer();
  hintTimer_ = SetTimer(nullptr, 0, static_cast<UINT>(pause), &HintTimerProc);
  if (!hintTimer_) {
    CancelHint();
    return;
  }
  timerMode_ = mode;
  timerPause_ = pause;
}

void TApplication::StopHintTimer() {
  if (hintTimer_) KillTimer(nullptr, hintTimer_);
  hintTimer_ = 0;
  timerMode_ = THintTimerMode::None;
  timerPause_ = 0;
}

void TApplication::ExpireHintTimer() {
  const THintTimerMode mode = timerMode_;
  StopHintTimer();
  if (mode == THintTimerMode::Show) {
    POINT cursor;
    GetCursorPos(&cursor);
    ActivateHint(cursor);
  } else if (mode == THintTimerMode::Hide) {
    hintWindow_->ReleaseHandle();
  }
}

void CALLBACK TApplication::HintTimerProc(HWND, UINT, UINT_PTR, DWORD) {
  try {
    if (Application) Application->ExpireHintTimer();
  } catch (...) {
    ReportException();
  }
}

// The hidden window's procedure is a catch point like every other.
LRESULT CALLBACK TApplication::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    // The application window has no face: activated (from the taskbar,
    // the task switcher), it hands the activation on to the main form. Not
    // at once: changing the activation while it changes is not safe.
    if (Application && Application->Handle() == window) {
      if (message == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE) {
        PostMessageA(window, kActivateMainForm, 0, 0);
      } else if (message == kActivateMainForm) {
        Application->ActivateMainForm();
        return 0;
      } else if (message == WM_CLOSE && Application->mainForm_) {
        // Closed as the program's entry (a window manager's Alt+F4 while the
        // entry has the keyboard): the window in front closes instead.
        PostMessageA(Application->FrontWindow(), WM_CLOSE, 0, 0);
        return 0;
      }
    }
    return DefWindowProcA(window, message, wParam, lParam);
  } catch (...) {
    ReportException();
    return 0;
  }
}

TControl* FindControlAt(POINT screenPoint, bool allowDisabled) {
  HWND window = WindowFromPoint(screenPoint);
  TWinControl* control = nullptr;
  while (window && !(control = TWinControl::FromHandle(window))) window = GetParent(window);
  if (!control) return nullptr;
  POINT client = screenPoint;
  ScreenToClient(control->Handle(), &client);
  if (TControl* graphic = control->GraphicControlAt(client, allowDisabled)) return graphic;
  return control;
}
