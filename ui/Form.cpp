#include "ui/Form.h"

#include <algorithm>

#include "ui/Application.h"
#include "ui/ErrorDisplay.h"
#include "ui/Screen.h"
#include "ui/StoredLayout.h"

TCustomForm::TCustomForm(std::string name, std::string className)
    : TWinControl(std::move(name)), className_(std::move(className)) {
  SetVisible(false);
  CreateHandle(Application ? Application->Handle() : nullptr);
}

TCustomForm::~TCustomForm() {
  // Children before parents: the reverse of the creation order.
  while (!components_.empty()) components_.pop_back();
}

void TCustomForm::AddComponent(std::unique_ptr<TControl> control) { components_.push_back(std::move(control)); }

void TCustomForm::FillCreateParams(CreateParams& params) const {
  params.className = className_.c_str();
  params.style = WS_CLIPCHILDREN;
  params.exStyle = 0;
  switch (borderStyle_) {
    case bsNone:
      params.style |= WS_POPUP;
      break;
    case bsSingle:
      params.style |= WS_CAPTION;
      break;
    case bsDialog:
      params.style |= WS_POPUP | WS_CAPTION;
      params.exStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
      break;
  }
  if (borderStyle_ != bsNone && (borderIcons_ & biSystemMenu)) {
    params.style |= WS_SYSMENU;
    if (borderStyle_ == bsSingle) {
      if (borderIcons_ & biMinimize) params.style |= WS_MINIMIZEBOX;
      if (borderIcons_ & biMaximize) params.style |= WS_MAXIMIZEBOX;
    }
  }
}

void TCustomForm::SetBorderStyle(TFormBorderStyle style) {
  borderStyle_ = style;
  ApplyWindowStyle();
}

void TCustomForm::SetBorderIcons(unsigned icons) {
  borderIcons_ = icons;
  ApplyWindowStyle();
}

void TCustomForm::ApplyWindowStyle() {
  CreateParams params;
  FillCreateParams(params);
  HWND window = Handle();
  const LONG visible = GetWindowLongA(window, GWL_STYLE) & (WS_VISIBLE | WS_DISABLED);
  SetWindowLongA(window, GWL_STYLE, static_cast<LONG>(params.style) | visible);
  SetWindowLongA(window, GWL_EXSTYLE, static_cast<LONG>(params.exStyle));
  // While a layout is read, the new frame comes with the window's place (see Loaded).
  if (!Loading()) {
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  }
  if (clientWidth_ || clientHeight_) SetClientSize(clientWidth_, clientHeight_);
}

int TCustomForm::ClientWidth() const { return AlignRect().right; }

int TCustomForm::ClientHeight() const { return AlignRect().bottom; }

void TCustomForm::SetClientSize(int width, int height) {
  clientWidth_ = width;
  clientHeight_ = height;
  HWND window = Handle();
  RECT bounds = {0, 0, width, height};
  AdjustWindowRectEx(&bounds, static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE)));
  SetBounds(left_, top_, bounds.right - bounds.left, bounds.bottom - bounds.top);
}

void TCustomForm::ReadLayout(const std::function<void(TLayoutReader&)>& read) {
  SetLoading(true);
  TLayoutReader reader(*this);
  read(reader);
  ScaleToScreen();
  Loaded();
  SetClientSize(clientWidth_, clientHeight_);
  RealignAll(*this);
}

void TCustomForm::RealignAll(TWinControl& control) {
  control.Realign();
  for (TWinControl* child : control.WinControls()) RealignAll(*child);
}

// A layout designed at one resolution keeps its proportions at another: the
// font follows the resolution, and every stored position and size follows
// the font's text height.
void TCustomForm::ScaleToScreen() {
  if (pixelsPerInch_ == 0) return;
  const int screen = ScreenPixelsPerInch();
  if ((ScalingFlags() & sfFont) && screen != pixelsPerInch_) {
    TFont font = Font();
    font.SetHeight(MulDiv(font.Height(), screen, pixelsPerInch_));
    SetFont(font);
  }
  pixelsPerInch_ = screen;
  WindowDC screenDC;
  TCanvas canvas(screenDC.Get());
  canvas.SetFont(Font());
  const SIZE zero = canvas.TextExtent("0");
  if (zero.cy == textHeight_) return;
  for (TControl* control : GraphicControls()) control->ChangeScale(zero.cy, textHeight_);
  for (TControl* control : WinControls()) control->ChangeScale(zero.cy, textHeight_);
  clientWidth_ = MulDiv(clientWidth_, zero.cy, textHeight_);
  clientHeight_ = MulDiv(clientHeight_, zero.cy, textHeight_);
  textHeight_ = zero.cy;
}

void TCustomForm::Show() {
  // The show handler is a catch point of its own: the window is shown even
  // when the handler fails.
  try {
    if (OnShow) OnShow(*this);
  } catch (...) {
    ReportException();
  }
  if (position_ == poScreenCenter) {
    RECT bounds;
    GetWindowRect(Handle(), &bounds);
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    SetBounds(std::max(0, (GetSystemMetrics(SM_CXSCREEN) - width) / 2),
              std::max(0, (GetSystemMetrics(SM_CYSCREEN) - height) / 2), width, height);
    position_ = poDesigned;
  }
  TControl::SetVisible(true);
  ShowWindow(Handle(), SW_SHOWNORMAL);
}

void TCustomForm::Hide() {
  try {
    if (OnHide) OnHide(*this);
  } catch (...) {
    ReportException();
  }
  TControl::SetVisible(false);
  ShowWindow(Handle(), SW_HIDE);
}

TCloseAction TCustomForm::CloseStep() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(*this, canClose);
  if (!canClose) return caNone;
  TCloseAction action = caHide;
  if (OnClose) OnClose(*this, action);
  return action;
}

TCustomForm* GetParentForm(TControl& control) {
  TControl* top = &control;
  while (top->Parent()) top = top->Parent();
  return dynamic_cast<TCustomForm*>(top);
}

TWinControl* TCustomForm::FocusedControl() const {
  HWND window = GetFocus();
  if (!window || (window != Handle() && !IsChild(Handle(), window))) return nullptr;
  TWinControl* control = nullptr;
  while (window && !(control = FromHandle(window))) window = GetParent(window);
  return control;
}

bool TCustomForm::SelectNext(bool forward) {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  if (list.empty()) return false;
  const int count = static_cast<int>(list.size());
  const auto current = std::find(list.begin(), list.end(), FocusedControl());
  int index = current != list.end() ? static_cast<int>(current - list.begin()) : (forward ? -1 : count);
  for (int step = 0; step < count; ++step) {
    index = (index + (forward ? 1 : count - 1)) % count;
    if (list[index]->TabStop() && list[index]->CanFocus()) {
      list[index]->SetFocus();
      return true;
    }
  }
  return false;
}

bool TCustomForm::DialogKey(WPARAM key) {
  if (key != VK_TAB || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) return false;
  SelectNext(GetKeyState(VK_SHIFT) >= 0);
  return true;
}

LRESULT TCustomForm::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      // A modal form closed by its close box, Alt+F4 or the system menu
      // ends its loop as Cancel.
      if (modal_) {
        modalResult_ = mrCancel;
      } else if (Application && Application->MainForm() == this) {
        Application->Terminate();
      } else {
        Hide();
      }
      return 0;
    case WM_ACTIVATE:
      // The focus comes back to the control that had it, else to the first
      // control in tab order, else to the window itself.
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(Handle(), focus)) lastFocus_ = focus;
      } else if (lastFocus_ && IsWindow(lastFocus_) && IsWindowVisible(lastFocus_) && IsWindowEnabled(lastFocus_)) {
        ::SetFocus(lastFocus_);
      } else if (!SelectNext(true)) {
        ::SetFocus(Handle());
      }
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP: {
      // A handler that sets the key to 0 takes it: the platform does
      // nothing more with it.
      const TKeyEvent& handler = message == WM_KEYDOWN || message == WM_SYSKEYDOWN ? OnKeyDown : OnKeyUp;
      if (handler) {
        WORD key = static_cast<WORD>(wParam);
        unsigned shift = 0;
        if (GetKeyState(VK_SHIFT) < 0) shift |= ssShift;
        if (GetKeyState(VK_CONTROL) < 0) shift |= ssCtrl;
        if (GetKeyState(VK_MENU) < 0) shift |= ssAlt;
        handler(*this, key, shift);
        if (key == 0) return 0;
      }
      break;
    }
    default:
      break;
  }
  return TWinControl::WndProc(message, wParam, lParam);
}
