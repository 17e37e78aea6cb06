/*
 * Keeps a control's bounds, visibility, colour, font and hint, and turns raw mouse messages into
 * capture, clicks and double clicks. Setters that change layout ask an aligned control's parent to
 * realign it. Colour, font and hint switch follow the parent while their parent flags are set, and
 * setting an own value clears that flag. A control without a window registers in its parent's
 * graphicControls_ list, invalidates through the parent and takes the mouse capture with the
 * parent's window, recorded in captureControl_.
 */
#include "ui/Control.h"

#include <algorithm>

#include "ui/WinControl.h"

TControl::TControl(std::string name) : name_(std::move(name)) {}

TControl::~TControl() = default;

void TControl::SetParent(TWinControl* parent) { parent_ = parent; }

void TControl::SetBounds(int left, int top, int width, int height) {
  // Unchanged bounds return at once, so repeated calls run no BoundsChanged and no realignment.
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  BoundsChanged();
  if (parent_ && align_ != alNone) parent_->Realign(this);
}

void TControl::SetAlign(TAlign align) {
  if (align == align_) return;
  align_ = align;
  if (parent_) parent_->Realign(this);
}

void TControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  if (parent_ && align_ != alNone) parent_->Realign(this);
}

void TControl::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Invalidate();
}

// parentColor_ starts true, so a new control shows its parent's colour until SetColor; without a
// parent it uses its own.
TColor TControl::Color() const { return parentColor_ && parent_ ? parent_->Color() : color_; }

void TControl::SetColor(TColor color) {
  color_ = color;
  parentColor_ = false;
  Invalidate();
}

void TControl::SetParentColor(bool parentColor) {
  parentColor_ = parentColor;
  Invalidate();
}

const TFont& TControl::Font() const { return parentFont_ && parent_ ? parent_->Font() : font_; }

void TControl::SetFont(const TFont& font) {
  font_ = font;
  parentFont_ = false;
  FontChanged();
}

void TControl::SetCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  TextChanged();
}

std::string TControl::HintText() const {
  for (const TControl* control = this; control; control = control->parent_) {
    // Walks up through the parents to the first non-empty hint; "Save|Saves the file" gives
    // "Save", and a hint without "|" is returned whole.
    if (!control->hint_.empty()) return control->hint_.substr(0, control->hint_.find('|'));
  }
  return {};
}

bool TControl::ShowHintInForce() const { return parentShowHint_ && parent_ ? parent_->ShowHintInForce() : showHint_; }

void TControl::SetShowHint(bool showHint) {
  showHint_ = showHint;
  parentShowHint_ = false;
}

void TControl::Click() {
  if (OnClick) OnClick(*this);
}

// The base has nothing to mark; TGraphicControl overrides this to mark its rectangle on the
// parent.
void TControl::Invalidate() {}

// Clearing loading_ lets TGraphicControl's Invalidate and SetBounds repaint from now on.
void TControl::Loaded() { loading_ = false; }

void TControl::ChangeScale(int m, int d) {
  const unsigned flags = scalingFlags_;
  const int left = flags & sfLeft ? MulDiv(left_, m, d) : left_;
  const int top = flags & sfTop ? MulDiv(top_, m, d) : top_;
  int width = width_;
  // With sfLeft set the width comes from the scaled right edge, so controls that touch still
  // touch: left 10, width 10, m 4, d 3 gives left 13 and right 27, width 14, where scaling the
  // width alone gives 13.
  if (flags & sfWidth) width = flags & sfLeft ? MulDiv(left_ + width_, m, d) - left : MulDiv(width_, m, d);
  int height = height_;
  if (flags & sfHeight) height = flags & sfTop ? MulDiv(top_ + height_, m, d) - top : MulDiv(height_, m, d);
  SetBounds(left, top, width, height);
  if ((flags & sfFont) && !parentFont_) {
    font_.SetSize(MulDiv(font_.Size(), m, d));
    FontChanged();
  }
  // The flags are used up here, so a second call scales nothing.
  scalingFlags_ = 0;
}

HWND TControl::CaptureWindow() const { return nullptr; }

void TControl::SetMouseCapture(bool capture) {
  HWND window = CaptureWindow();
  if (!window) return;
  if (capture) {
    SetCapture(window);
    // A control without a window shares its parent's window, so the parent records which child
    // holds the capture.
    if (parent_ && window == parent_->Handle()) parent_->captureControl_ = this;
  } else {
    if (parent_ && parent_->captureControl_ == this) parent_->captureControl_ = nullptr;
    // Releases only if this window still holds the capture.
    if (GetCapture() == window) ReleaseCapture();
  }
}

void TControl::MouseMessage(UINT message, POINT point) {
  // Without csDoubleClicks a double click is handled as a second press.
  if (message == WM_LBUTTONDBLCLK && !(controlStyle_ & csDoubleClicks)) message = WM_LBUTTONDOWN;
  switch (message) {
    case WM_LBUTTONDOWN:
      // A press ends whatever mode the focused control is in (an open list).
      if (HWND focus = GetFocus(); focus && focus != CaptureWindow()) SendMessageA(focus, WM_CANCELMODE, 0, 0);
      if (controlStyle_ & csCaptureMouse) SetMouseCapture(true);
      if (controlStyle_ & csClickEvents) clicked_ = true;
      break;
    case WM_LBUTTONDBLCLK:
      if (controlStyle_ & csCaptureMouse) SetMouseCapture(true);
      if (OnDblClick) OnDblClick(*this);
      break;
    case WM_LBUTTONUP: {
      if (controlStyle_ & csCaptureMouse) SetMouseCapture(false);
      // A click needs both a press recorded here and a release inside the client rectangle:
      // releasing at (-5, 3) after dragging out clicks nothing.
      if (clicked_) {
        clicked_ = false;
        const RECT client = ClientRect();
        if (PtInRect(&client, point)) Click();
      }
      break;
    }
    default:
      break;
  }
}

TGraphicControl::~TGraphicControl() {
  if (TWinControl* parent = Parent()) {
    auto& list = parent->graphicControls_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // Leaves the parent no list entry or capture pointer to a destroyed control.
    if (parent->captureControl_ == this) parent->captureControl_ = nullptr;
  }
}

void TGraphicControl::SetParent(TWinControl* parent) {
  TControl::SetParent(parent);
  // Appending places the control above every graphic child added earlier.
  parent->graphicControls_.push_back(this);
  Invalidate();
}

void TGraphicControl::SetVisible(bool visible) {
  if (visible == Visible()) return;
  // Invalidate does nothing once the control is hidden, so its old area is marked while it is
  // still visible.
  if (!visible) Invalidate();
  TControl::SetVisible(visible);
  Invalidate();
}

void TGraphicControl::Invalidate() {
  if (Parent() && Visible() && !Loading()) Parent()->InvalidateChild(*this);
}

void TGraphicControl::SetBounds(int left, int top, int width, int height) {
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  // An opaque control paints only inside its new bounds: what it leaves of
  // the old ones must be erased, or a label that shrinks keeps the end of its
  // longer text on the screen.
  if (Parent() && Visible() && !Loading()) Parent()->InvalidateVacated(BoundsRect());
  TControl::SetBounds(left, top, width, height);
  // Marks the new rectangle after the old one was erased.
  Invalidate();
}

HWND TGraphicControl::CaptureWindow() const { return Parent() ? Parent()->Handle() : nullptr; }
