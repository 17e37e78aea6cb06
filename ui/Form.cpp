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

namespace {

// The smallest window font the fitting below goes down to: 8 pixels, as
// small as a readable Tahoma gets.
constexpr int kSmallestFontHeight = -8;

int TextHeightOf(const TFont& font) {
  WindowDC screen;
  TCanvas canvas(screen.Get());
  canvas.SetFont(font);
  return canvas.TextExtent("0").cy;
}

// The primary screen's area not taken by task bars: where windows go.
RECT WorkArea() {
  RECT area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  return area;
}

}  // namespace

// A layout designed at one resolution keeps its proportions at another: the
// font follows the resolution, and every stored position and size follows
// the font's text height. Where the window so scaled would not fit the work
// area, the font gets smaller until it does, so that no control (Save,
// Launch) is ever off the screen: the window cannot be resized or scrolled.
void TCustomForm::ScaleToScreen() {
  if (pixelsPerInch_ == 0) return;
  const int screen = ScreenPixelsPerInch();
  TFont font = Font();
  if ((ScalingFlags() & sfFont) && screen != pixelsPerInch_) {
    font.SetHeight(MulDiv(font.Height(), screen, pixelsPerInch_));
  }
  pixelsPerInch_ = screen;
  int textHeight = TextHeightOf(font);
  if (ScalingFlags() & sfFont) {
    const RECT area = WorkArea();
    auto fits = [&] {
      RECT bounds = {0, 0, MulDiv(clientWidth_, textHeight, textHeight_),
                     MulDiv(clientHeight_, textHeight, textHeight_)};
      AdjustWindowRectEx(&bounds, static_cast<DWORD>(GetWindowLongA(Handle(), GWL_STYLE)), FALSE,
                         static_cast<DWORD>(GetWindowLongA(Handle(), GWL_EXSTYLE)));
      return bounds.right - bounds.left <= area.right - area.left &&
             bounds.bottom - bounds.top <= area.bottom - area.top;
    };
    while (font.Height() < kSmallestFontHeight && !fits()) {
      font.SetHeight(font.Height() + 1);
      textHeight = TextHeightOf(font);
    }
  }
  if (font.Height() != Font().Height()) SetFont(font);
  if (textHeight == textHeight_) return;
  for (TControl* control : GraphicControls()) control->ChangeScale(textHeight, textHeight_);
  for (TControl* control : WinControls()) control->ChangeScale(textHeight, textHeight_);
  clientWidth_ = MulDiv(clientWidth_, textHeight, textHeight_);
  clientHeight_ = MulDiv(clientHeight_, textHeight, textHeight_);
  textHeight_ = textHeight;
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
    // Centred in the work area; a window larger than it keeps its top-left
    // corner there.
    const RECT area = WorkArea();
    const int left = area.left + std::max(0, static_cast<int>(area.right - area.left - width) / 2);
    const int top = area.top + std::max(0, static_cast<int>(area.bottom - area.top - height) / 2);
    SetBounds(left, top, width, height);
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
    case WM_SYSCOMMAND:
      // The main form minimised (its minimise box, a window manager) takes
      // the program to its taskbar button, from where it comes back whole.
      if ((wParam & 0xFFF0) == SC_MINIMIZE && Application && Application->MainForm() == this) {
        Application->Minimize();
        return 0;
      }
      break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
      if (KeyTaken(message == WM_KEYDOWN || message == WM_SYSKEYDOWN ? OnKeyDown : OnKeyUp, *this, wParam)) return 0;
      break;
    default:
      break;
  }
  return TWinControl::WndProc(message, wParam, lParam);
}
