/*
 * The base of every windowed control: it creates the platform window for a control, routes that
 * window's messages to the object, and lays out, paints and focuses the control's children.
 * StaticWndProc ties a window to its object through GWLP_USERDATA, using creatingControl for the
 * messages sent during CreateWindowExA. WndProc then paints windows of its own classes, sends
 * WM_COMMAND and WM_NOTIFY back to the child's object, and routes mouse input to windowless
 * children. Each parent keeps lists of graphic and windowed children plus tabList_ for focus
 * order. While a layout is read, placement, text, font, alignment and tab sorting wait for Loaded.
 */
#include "ui/WinControl.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "base/Exception.h"
#include "base/ScopeExit.h"
#include "base/Text.h"
#include "ui/Application.h"
#include "ui/ErrorDisplay.h"
#include "ui/Form.h"
#include "ui/Screen.h"

namespace {

// The control whose window is being created: its first messages arrive
// before CreateWindowExA returns.
TWinControl* creatingControl = nullptr;

// Registers a window class once; for a class built on a platform class,
// returns that class's window procedure.
WNDPROC RegisterWindowClass(const char* className, const char* baseClassName, UINT classStyle, UINT removedClassStyle,
                            WNDPROC windowProc) {
  // Keyed by class name only: a later call with the same name returns the first registration's
  // base procedure and ignores its other arguments.
  static std::map<std::string, WNDPROC> registered;
  if (auto found = registered.find(className); found != registered.end()) return found->second;
  WNDCLASSA windowClass = {};
  WNDPROC baseProc = DefWindowProcA;
  if (baseClassName) {
    // A class built on a platform class starts from a copy of that class's description, so it
    // keeps that class's cursor, brush and styles, apart from any styles removed.
    if (!GetClassInfoA(nullptr, baseClassName, &windowClass)) {
      throw Exception(Format("Window class %s is not available", baseClassName));
    }
    baseProc = windowClass.lpfnWndProc;
  } else {
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  }
  windowClass.style = (windowClass.style & ~removedClassStyle) | classStyle;
  // Every class registered here routes to StaticWndProc; the base procedure is kept for
  // DefaultHandler.
  windowClass.lpfnWndProc = windowProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = className;
  if (!RegisterClassA(&windowClass)) throw Exception(Format("Cannot register window class %s", className));
  registered.emplace(className, baseProc);
  return baseProc;
}

// Covers mouse moves and the left, right and middle button messages; the wheel message lies above
// WM_MBUTTONDBLCLK and is left out.
bool IsMouseMessage(UINT message) { return message >= WM_MOUSEFIRST && message <= WM_MBUTTONDBLCLK; }

}  // namespace

// Passes the key and the Shift, Ctrl and Alt state to the handler. A handler takes the key by
// setting its code to 0, and the caller then skips default handling.
bool KeyTaken(const TKeyEvent& handler, TControl& sender, WPARAM key) {
  if (!handler) return false;
  unsigned shift = 0;
  if (GetKeyState(VK_SHIFT) < 0) shift |= ssShift;
  if (GetKeyState(VK_CONTROL) < 0) shift |= ssCtrl;
  if (GetKeyState(VK_MENU) < 0) shift |= ssAlt;
  WORD code = static_cast<WORD>(key);
  handler(sender, code, shift);
  return code == 0;
}

// Leaves both of the parent's lists and detaches from the window. With the platform's procedure
// back and no user data, messages that still arrive never reach this object, and FromHandle no
// longer finds it.
TWinControl::~TWinControl() {
  if (TWinControl* parent = Parent()) {
    auto& list = parent->winControls_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    auto& tabs = parent->tabList_;
    tabs.erase(std::remove(tabs.begin(), tabs.end(), this), tabs.end());
  }
  if (HWND window = handle_.Get()) {
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(defaultProc_));
    SetWindowLongPtrA(window, GWLP_USERDATA, 0);
  }
}

TWinControl* TWinControl::FromHandle(HWND window) {
  // Only windows whose procedure is still StaticWndProc carry a control pointer in their user
  // data.
  if (!window || GetWindowLongPtrA(window, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(&StaticWndProc)) {
    return nullptr;
  }
  return reinterpret_cast<TWinControl*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

void TWinControl::CreateHandle(HWND parent) {
  CreateParams params;
  FillCreateParams(params);
  defaultProc_ = RegisterWindowClass(params.className, params.baseClassName, params.classStyle,
                                     params.removedClassStyle, &StaticWndProc);
  DWORD style = params.style;
  if (Visible()) style |= WS_VISIBLE;
  if (!Enabled()) style |= WS_DISABLED;
  // StaticWndProc takes this pointer on the new window's first message, which arrives inside
  // CreateWindowExA.
  creatingControl = this;
  HWND window = CreateWindowExA(params.exStyle, params.className, Caption().c_str(), style, left_, top_, width_,
                                WindowHeight(), parent, nullptr, GetModuleHandleA(nullptr), nullptr);
  creatingControl = nullptr;
  if (!window) throw Exception(Format("Error creating window %s", Name().c_str()));
  // While a layout is read, the window gets its place, z-order, text and
  // font once, when the reading is done (see Loaded).
  if (Loading()) return;
  // Children created later thus lie above earlier ones.
  if (style & WS_CHILD) SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ApplyFont();
}

void TWinControl::SetParent(TWinControl* parent) {
  TControl::SetParent(parent);
  // parent must not be null. The control goes last in tab order until SetTabOrder or the sort in
  // Loaded moves it, and its window is created at once.
  parent->winControls_.push_back(this);
  parent->tabList_.push_back(this);
  tabOrder_ = static_cast<int>(parent->tabList_.size()) - 1;
  CreateHandle(parent->Handle());
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  const bool resized = width != width_ || height != height_;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  // While loading, only the fields change; Loaded moves the window once when reading is done.
  if (HWND window = handle_.Get(); window && !Loading()) {
    SetWindowPos(window, nullptr, left, top, width, WindowHeight(), SWP_NOZORDER | SWP_NOACTIVATE);
  }
  BoundsChanged();
  // Only a change of size can move aligned children, while an aligned control that moved at all
  // makes its parent lay out again.
  if (resized) Realign();
  if (Parent() && Align() != alNone) Parent()->Realign(this);
}

void TWinControl::SetVisible(bool visible) {
  if (visible == Visible()) return;
  TControl::SetVisible(visible);
  if (HWND window = handle_.Get(); window && !Loading()) ShowWindow(window, visible ? SW_SHOWNA : SW_HIDE);
}

// A control that is disabled while it has the focus hands it on to the next
// control in the tab order first: the platform would leave it nowhere.
void TWinControl::SetEnabled(bool enabled) {
  if (enabled == Enabled()) return;
  TControl::SetEnabled(enabled);
  HWND window = handle_.Get();
  if (!window) return;
  HWND focus = GetFocus();
  if (!enabled && focus && (focus == window || IsChild(window, focus))) {
    // When no next control can take the focus, the form itself takes it.
    if (TCustomForm* form = GetParentForm(*this); form && form != this && !form->SelectNext(true)) {
      ::SetFocus(form->Handle());
    }
  }
  EnableWindow(window, enabled);
}

void TWinControl::Invalidate() {
  if (HWND window = handle_.Get(); window && IsWindowVisible(window)) InvalidateRect(window, nullptr, TRUE);
}

TControl* TWinControl::GraphicControlAt(POINT point, bool allowDisabled) const {
  // Searched from the end of the list, so among overlapping children the one painted last wins the
  // hit.
  for (auto child = graphicControls_.rbegin(); child != graphicControls_.rend(); ++child) {
    TControl* control = *child;
    const RECT bounds = control->BoundsRect();
    if (control->Visible() && (allowDisabled || control->Enabled()) && PtInRect(&bounds, point)) return control;
  }
  return nullptr;
}

void TWinControl::InvalidateChild(const TControl& child) {
  // A hidden window is painted whole when it is shown.
  HWND window = handle_.Get();
  if (!window || !IsWindowVisible(window)) return;
  const RECT bounds = child.BoundsRect();
  // No erase is needed when the child or the parent paints all of its area, or when an earlier
  // visible, opaque sibling covers the child's bounds whole, since that sibling paints the
  // background there.
  bool erase = !(child.ControlStyle() & csOpaque) && !(ControlStyle() & csOpaque);
  for (const TControl* sibling : graphicControls_) {
    if (sibling == &child) break;
    RECT covered;
    if (erase && sibling->Visible() && (sibling->ControlStyle() & csOpaque)) {
      const RECT siblingBounds = sibling->BoundsRect();
      if (IntersectRect(&covered, &bounds, &siblingBounds) && EqualRect(&covered, &bounds)) erase = false;
    }
  }
  InvalidateRect(window, &bounds, erase);
}

void TWinControl::InvalidateVacated(const RECT& bounds) {
  HWND window = handle_.Get();
  if (!window || !IsWindowVisible(window)) return;
  // For the area a child has left: it is erased unless this window paints all of its own area.
  InvalidateRect(window, &bounds, !(ControlStyle() & csOpaque));
}

int TWinControl::TabOrder() const {
  if (!Parent()) return -1;
  const auto& tabs = Parent()->tabList_;
  return static_cast<int>(std::find(tabs.begin(), tabs.end(), this) - tabs.begin());
}

void TWinControl::SetTabOrder(int order) {
  // While the layout is read the order is only recorded; the parent sorts
  // its list once every child is there.
  tabOrder_ = order;
  if (Loading() || !Parent()) return;
  auto& tabs = Parent()->tabList_;
  tabs.erase(std::remove(tabs.begin(), tabs.end(), this), tabs.end());
  // Out-of-range orders are clamped: order 10 among 3 other controls lands at the end, at index 3.
  tabs.insert(tabs.begin() + std::clamp(order, 0, static_cast<int>(tabs.size())), this);
}

bool TWinControl::CanFocus() const {
  // Every ancestor up to the top must be visible and enabled as well.
  for (const TControl* control = this; control; control = control->Parent()) {
    if (!control->Visible() || !control->Enabled()) return false;
  }
  return true;
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const {
  for (TWinControl* control : tabList_) {
    // Depth first: each control comes before its own children.
    list.push_back(control);
    control->GetTabOrderList(list);
  }
}

void TWinControl::SetFocus() {
  if (HWND window = handle_.Get()) ::SetFocus(window);
}

void TWinControl::Realign(TControl* changed) {
  // Skipped while alignment is disabled, while a layout is read, before the window exists, and
  // during a layout already running, since the children's SetBounds calls lead back into Realign.
  if (alignLevel_ > 0 || aligning_ || Loading() || !handle_.Get()) return;
  aligning_ = true;
  // aligning_ is reset even when a SetBounds throws.
  const ScopeExit done([this] { aligning_ = false; });
  AlignControls(changed);
}

RECT TWinControl::AlignRect() const {
  RECT client = {};
  GetClientRect(handle_.Get(), &client);
  return client;
}

void TWinControl::AlignControls(TControl* changed) {
  // Each alignment takes its controls' room from what the earlier ones left, in the order top,
  // bottom, left, right, client. Example: a 200 by 100 client with a top control 20 high, a bottom
  // one 10 high and a left one 30 wide puts the client control at 30,20 with size 170 by 70.
  RECT rect = AlignRect();
  // Where a child stands among those of its alignment: the edge it is
  // stacked from.
  auto position = [](const TControl* control, TAlign align) {
    switch (align) {
      case alTop:
        return control->Top();
      case alBottom:
        // Bottom and right stacks are sorted by the negated far edge, so the control nearest that
        // edge comes first.
        return -(control->Top() + control->Height());
      case alLeft:
        return control->Left();
      case alRight:
        return -(control->Left() + control->Width());
      default:
        return 0;
    }
  };
  auto placed = [](const TControl* control, TAlign align) {
    return control->Align() == align && (control->Visible() || control->AlignsWhileHidden());
  };
  for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient}) {
    std::vector<TControl*> order;
    // The control whose bounds just changed leads its stack, so it keeps its place against the
    // others.
    if (changed && placed(changed, align)) order.push_back(changed);
    auto collect = [&](TControl* control) {
      if (control == changed || !placed(control, align)) return;
      auto before = std::find_if(order.begin(), order.end(), [&](const TControl* other) {
        // Each control is inserted before the first one with a greater position, so controls of
        // equal position keep their collection order: graphic children first, then windowed ones.
        return position(other, align) > position(control, align);
      });
      order.insert(before, control);
    };
    for (TControl* control : graphicControls_) collect(control);
    for (TControl* control : winControls_) collect(control);
    for (TControl* control : order) {
      const int width = control->Width();
      const int height = control->Height();
      switch (align) {
        case alTop:
          control->SetBounds(rect.left, rect.top, rect.right - rect.left, height);
          rect.top += height;
          break;
        case alBottom:
          control->SetBounds(rect.left, rect.bottom - height, rect.right - rect.left, height);
          rect.bottom -= height;
          break;
        case alLeft:
          control->SetBounds(rect.left, rect.top, width, rect.bottom - rect.top);
          rect.left += width;
          break;
        case alRight:
          control->SetBounds(rect.right - width, rect.top, width, rect.bottom - rect.top);
          rect.right -= width;
          break;
        default:
          control->SetBounds(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
          break;
      }
    }
  }
}

void TWinControl::Loaded() {
  if (HWND window = handle_.Get()) {
    // What the reading held back, in one go: place, visibility and (for a
    // child, taken in creation order) the top of the z-order, or (for a
    // top-level window) the frame of the border style read.
    const bool child = GetWindowLongA(window, GWL_STYLE) & WS_CHILD;
    SetWindowPos(
        window, HWND_TOP, left_, top_, width_, WindowHeight(),
        SWP_NOACTIVATE | (child ? 0 : SWP_NOZORDER | SWP_FRAMECHANGED) | (Visible() ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    if (!Caption().empty()) SetWindowTextA(window, Caption().c_str());
    ApplyFont();
  }
  for (TControl* control : graphicControls_) control->Loaded();
  for (TControl* control : winControls_) control->Loaded();
  // The sort is stable, so controls with equal recorded orders stay in creation order.
  std::stable_sort(tabList_.begin(), tabList_.end(),
                   [](const TWinControl* a, const TWinControl* b) { return a->tabOrder_ < b->tabOrder_; });
  TControl::Loaded();
}

void TWinControl::ChangeScale(int m, int d) {
  DisableAlign();
  for (TControl* control : graphicControls_) control->ChangeScale(m, d);
  for (TControl* control : winControls_) control->ChangeScale(m, d);
  --alignLevel_;  // aligned again once the whole window is scaled
  TControl::ChangeScale(m, d);
}

void TWinControl::FontChanged() {
  if (!Loading()) ApplyFont();
  for (TControl* control : graphicControls_) {
    // Only children that take their parent's font follow the change.
    if (control->ParentFont()) control->FontChanged();
  }
  for (TControl* control : winControls_) {
    if (control->ParentFont()) control->FontChanged();
  }
}

void TWinControl::ApplyFont() {
  // A window not on the screen is drawn in full when it shows: no redraw now.
  if (HWND window = handle_.Get()) {
    SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(Font().Handle()), IsWindowVisible(window));
  }
}

void TWinControl::TextChanged() {
  if (HWND window = handle_.Get(); window && !Loading()) SetWindowTextA(window, Caption().c_str());
}

bool TWinControl::EraseBackground(HDC dc) {
  // Only windows of classes registered without a platform base are filled here; platform classes
  // erase their own background. Returning true tells WM_ERASEBKGND that the background is done.
  if (defaultProc_ != DefWindowProcA) return false;
  BrushHandle brush(CreateSolidBrush(ColorToRGB(Color())));
  const RECT client = ClientRect();
  FillRect(dc, &client, brush.Get());
  return true;
}

void TWinControl::PaintHandler(HDC givenDC) {
  std::optional<PaintDC> paint;
  HDC dc = givenDC;
  // WM_PRINTCLIENT supplies a device context; WM_PAINT does not, so the paint is begun here.
  if (!dc) dc = paint.emplace(handle_.Get()).Get();
  if (graphicControls_.empty()) {
    TCanvas canvas(dc);
    PaintWindow(canvas);
  } else {
    SavedDC saved(dc);
    for (const TControl* control : graphicControls_) {
      // Opaque graphic children paint their own area, so that area is cut from the window's paint.
      // When nothing is left inside the clip, PaintWindow is skipped.
      if (control->Visible() && (control->ControlStyle() & csOpaque)) {
        ExcludeClipRect(dc, control->Left(), control->Top(), control->Left() + control->Width(),
                        control->Top() + control->Height());
      }
    }
    RECT clip;
    if (GetClipBox(dc, &clip) != NULLREGION) {
      TCanvas canvas(dc);
      PaintWindow(canvas);
    }
  }
  for (TControl* control : graphicControls_) {
    const RECT bounds = control->BoundsRect();
    if (!control->Visible() || !RectVisible(dc, &bounds)) continue;
    SavedDC saved(dc);
    POINT origin;
    GetWindowOrgEx(dc, &origin);
    // Each child paints in its own coordinates: for a child at 10,20 the origin moves so that the
    // child's point 0,0 lands there, clipped to its size. SavedDC restores the origin and the clip
    // afterwards.
    SetWindowOrgEx(dc, origin.x - control->Left(), origin.y - control->Top(), nullptr);
    IntersectClipRect(dc, 0, 0, control->Width(), control->Height());
    TCanvas canvas(dc);
    control->Paint(canvas);
  }
}

bool TWinControl::RouteMouse(UINT message, WPARAM, LPARAM lParam) {
  // Coordinates are signed 16-bit values, which are negative left of or above the window while the
  // mouse is captured.
  POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  TControl* target = captureControl_;
  // A graphic child that has captured the mouse keeps it. When the window itself holds the
  // capture, no child is looked for.
  if (!target && GetCapture() != handle_.Get()) target = GraphicControlAt(point, false);
  if (!target) {
    // Windows on platform classes leave mouse input to their own procedure.
    if (defaultProc_ != DefWindowProcA) return false;
    target = this;
  } else {
    point.x -= target->Left();
    point.y -= target->Top();
  }
  target->MouseMessage(message, point);
  // True only when a graphic child took the message; when the window handles the message itself,
  // the default procedure still runs.
  return target != this;
}

LRESULT TWinControl::DefaultHandler(UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcA(defaultProc_, handle_.Get(), message, wParam, lParam);
}

LRESULT TWinControl::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
    case WM_PRINTCLIENT:
      if (defaultProc_ != DefWindowProcA) break;
      PaintHandler(reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_ERASEBKGND:
      if (EraseBackground(reinterpret_cast<HDC>(wParam))) return 1;
      break;
    case WM_COMMAND:
      // Child controls send WM_COMMAND and WM_NOTIFY to their parent, and the message is passed
      // back to the sender's object.
      if (TWinControl* control = FromHandle(reinterpret_cast<HWND>(lParam))) {
        control->Command(HIWORD(wParam));
        return 0;
      }
      break;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (TWinControl* control = FromHandle(header->hwndFrom)) return control->Notify(*header);
      break;
    }
    case WM_CAPTURECHANGED:
      // Any loss of capture ends a graphic child's hold on the mouse.
      captureControl_ = nullptr;
      break;
    case WM_SETCURSOR:
      // Over the client area of every window of the program, the screen
      // cursor (the hourglass of a release check) wins over the class cursor.
      if (LOWORD(lParam) == HTCLIENT && ShowScreenCursor()) return TRUE;
      break;
    default:
      if (IsMouseMessage(message)) {
        if (message == WM_MOUSEMOVE && Application) Application->HintMouseMessage();
        if (RouteMouse(message, wParam, lParam)) return 0;
      }
      break;
  }
  return DefaultHandler(message, wParam, lParam);
}

// The catch point of every window of the program: an exception that escapes
// a handler is shown by the error display, and the message loop goes on.
LRESULT CALLBACK TWinControl::StaticWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* control = reinterpret_cast<TWinControl*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (!control) {
    // The first message of a window without user data claims creatingControl, and exchange clears
    // the pointer so that no other window can claim it. Windows with no control go to
    // DefWindowProcA.
    control = std::exchange(creatingControl, nullptr);
    if (!control) return DefWindowProcA(window, message, wParam, lParam);
    control->handle_ = WindowHandle(window);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(control));
  }
  try {
    return control->WndProc(message, wParam, lParam);
  } catch (...) {
    ReportException();
    return 0;
  }
}
