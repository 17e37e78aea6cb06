// The base of every control: bounds, alignment, visibility, colour, font,
// hint, caption, mouse rules and the scaling of its stored values. A control
// without a window of its own (TGraphicControl) is painted and hit-tested by
// its parent window.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "ui/Canvas.h"
#include "ui/DrawingTools.h"

class TControl;
class TWinControl;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

// Control style flags.
enum : unsigned {
  csCaptureMouse = 1,  // captures the mouse while a button is held
  csClickEvents = 2,   // a press and release inside is a click
  csDoubleClicks = 4,  // receives double clicks (else one arrives as a second press)
  csOpaque = 8,        // paints its whole rectangle itself
};

// Which values the stored layout gave a control; scaling changes only these.
enum : unsigned { sfLeft = 1, sfTop = 2, sfWidth = 4, sfHeight = 8, sfFont = 16 };

using TNotifyEvent = std::function<void(TControl& sender)>;

// Binds a method of a window to an event, as a stored layout does.
template <class Owner>
TNotifyEvent Handler(Owner* owner, void (Owner::*method)(TControl&)) {
  return [owner, method](TControl& sender) { (owner->*method)(sender); };
}

class TControl {
 public:
  explicit TControl(std::string name);
  virtual ~TControl();
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  const std::string& Name() const { return name_; }
  TWinControl* Parent() const { return parent_; }
  // Puts the control on a parent (above every earlier child of its kind).
  virtual void SetParent(TWinControl* parent);

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  RECT BoundsRect() const { return {left_, top_, left_ + width_, top_ + height_}; }
  RECT ClientRect() const { return {0, 0, width_, height_}; }
  virtual void SetBounds(int left, int top, int width, int height);

  TAlign Align() const { return align_; }
  void SetAlign(TAlign align);
  bool Visible() const { return visible_; }
  virtual void SetVisible(bool visible);
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool enabled);

  // Background colour; the parent's while ParentColor is set.
  TColor Color() const;
  void SetColor(TColor color);
  void SetParentColor(bool parentColor);
  // Text font; the parent's while ParentFont is set.
  const TFont& Font() const;
  bool ParentFont() const { return parentFont_; }
  // Gives the control a font of its own.
  void SetFont(const TFont& font);

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  const std::string& Hint() const { return hint_; }
  void SetHint(std::string hint) { hint_ = std::move(hint); }
  // The hint a tool tip shows: the own hint or the first non-empty one of
  // the parents, up to the first "|".
  std::string HintText() const;
  // Whether hints are on for this control (following the parent while
  // ParentShowHint is set).
  bool ShowHintInForce() const;
  void SetShowHint(bool showHint);

  unsigned ControlStyle() const { return controlStyle_; }
  unsigned ScalingFlags() const { return scalingFlags_; }
  void AddScalingFlags(unsigned flags) { scalingFlags_ |= flags; }
  bool Loading() const { return loading_; }
  void SetLoading(bool loading) { loading_ = loading; }

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;

  // Runs the click: OnClick with this control as the sender.
  virtual void Click();
  // Marks the control's rectangle for repainting.
  virtual void Invalidate();

  // Whether alignment places the control while it is hidden (pages).
  virtual bool AlignsWhileHidden() const { return false; }

  // Called once the stored layout has been read and scaled.
  virtual void Loaded();
  // Scales the bounds and font that the stored layout gave by m / d.
  virtual void ChangeScale(int m, int d);

  // The mouse rules, with the point in this control's client coordinates.
  void MouseMessage(UINT message, POINT point);
  // Paints a control without a window of its own onto its parent's canvas.
  virtual void Paint(TCanvas&) {}

 protected:
  virtual void FontChanged() {}
  void SetMouseCapture(bool capture);
  virtual void TextChanged() {}
  virtual void BoundsChanged() {}
  friend class TWinControl;
  // The window that receives this control's mouse capture.
  virtual HWND CaptureWindow() const;

  unsigned controlStyle_ = csCaptureMouse | csClickEvents | csDoubleClicks;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;

 private:
  std::string name_;
  TWinControl* parent_ = nullptr;
  TAlign align_ = alNone;
  bool visible_ = true;
  bool enabled_ = true;
  TColor color_ = clWindow;
  bool parentColor_ = true;
  TFont font_;
  bool parentFont_ = true;
  std::string caption_;
  std::string hint_;
  bool showHint_ = false;
  bool parentShowHint_ = true;
  unsigned scalingFlags_ = 0;
  bool loading_ = false;
  bool clicked_ = false;
};

// A control without a window: its parent paints it in z-order and hands it
// the mouse messages over its rectangle.
class TGraphicControl : public TControl {
 public:
  using TControl::TControl;
  ~TGraphicControl() override;

  void SetParent(TWinControl* parent) override;
  void SetVisible(bool visible) override;
  void SetBounds(int left, int top, int width, int height) override;
  void Invalidate() override;

 protected:
  HWND CaptureWindow() const override;
};
