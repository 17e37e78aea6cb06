// A control with a window of its own. It owns the window handle, dispatches
// the window's messages (the catch point for every handler they run), paints
// and hit-tests its graphic children, stacks its aligned children and keeps
// the tab order of its windowed children.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "ui/Control.h"
#include "ui/Handles.h"

enum : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4 };

// A key going down or up in a window; a handler that sets the key to 0
// takes it, and the platform does nothing more with it.
using TKeyEvent = std::function<void(TControl& sender, WORD& key, unsigned shift)>;
// Runs a key handler, if any, on a key message's key with the shift keys
// held now; true when it took the key.
bool KeyTaken(const TKeyEvent& handler, TControl& sender, WPARAM key);

class TWinControl : public TControl {
 public:
  using TControl::TControl;
  ~TWinControl() override;

  HWND Handle() const { return handle_.Get(); }
  // The control bound to a window of the program (nullptr for a foreign one).
  static TWinControl* FromHandle(HWND window);

  void SetParent(TWinControl* parent) override;
  void SetBounds(int left, int top, int width, int height) override;
  void SetVisible(bool visible) override;
  void SetEnabled(bool enabled) override;
  void Invalidate() override;

  // Children in creation order: later ones are above. Every windowed child
  // lies above every graphic child.
  const std::vector<TControl*>& GraphicControls() const { return graphicControls_; }
  const std::vector<TWinControl*>& WinControls() const { return winControls_; }

  // The visible, enabled graphic child at a client point, topmost first.
  TControl* GraphicControlAt(POINT point, bool allowDisabled) const;
  // Marks a graphic child's rectangle for repainting, erasing the background
  // under it unless something opaque covers it.
  void InvalidateChild(const TControl& child);
  // Marks the rectangle that a graphic child has just left for repainting,
  // erasing the background there (unless this window paints its own), since
  // nothing of the child covers it any more.
  void InvalidateVacated(const RECT& bounds);

  // Tab order among the parent's windowed children, 0 first.
  int TabOrder() const;
  void SetTabOrder(int order);
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool tabStop) { tabStop_ = tabStop; }
  // Visible and enabled, and so are all its parents.
  bool CanFocus() const;
  // Every windowed control below this one, each followed by its own, in tab order.
  void GetTabOrderList(std::vector<TWinControl*>& list) const;
  void SetFocus();

  // A navigation key (Tab, Ctrl+Tab) offered to the focused control and then
  // to each of its parents before it is dispatched; true when taken.
  virtual bool DialogKey(WPARAM) { return false; }

  // Alignment is held back while the level is above 0.
  void DisableAlign() { ++alignLevel_; }
  // Stacks the aligned children; `changed` is the child whose change asked
  // for it, placed first among equals.
  void Realign(TControl* changed = nullptr);
  // The area that aligned children share (the client area, by default).
  virtual RECT AlignRect() const;

  void Loaded() override;
  void ChangeScale(int m, int d) override;

 protected:
  struct CreateParams {
    const char* className = nullptr;
    // The platform class this one is built on; none for a window of our own.
    const char* baseClassName = nullptr;
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    DWORD exStyle = 0;
    UINT classStyle = CS_DBLCLKS;
    UINT removedClassStyle = 0;
  };
  virtual void FillCreateParams(CreateParams& params) const = 0;
  // Creates the window (hidden while the control is not visible).
  void CreateHandle(HWND parent);
  // The height the window is given (a combo box adds its open list).
  virtual int WindowHeight() const { return height_; }

  virtual LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT DefaultHandler(UINT message, WPARAM wParam, LPARAM lParam);
  // The control's own painting, under its graphic children.
  virtual void PaintWindow(TCanvas&) {}
  // Background fill of WM_ERASEBKGND; false leaves it to the platform.
  virtual bool EraseBackground(HDC dc);
  // WM_COMMAND and WM_NOTIFY sent to the parent about this control.
  virtual void Command(WORD) {}
  virtual LRESULT Notify(NMHDR&) { return 0; }
  void FontChanged() override;
  void TextChanged() override;
  HWND CaptureWindow() const override { return handle_.Get(); }

 private:
  friend class TControl;
  friend class TGraphicControl;
  static LRESULT CALLBACK StaticWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void PaintHandler(HDC dc);
  bool RouteMouse(UINT message, WPARAM wParam, LPARAM lParam);
  void AlignControls(TControl* changed);
  void ApplyFont();

  WindowHandle handle_;
  WNDPROC defaultProc_ = DefWindowProcA;
  std::vector<TControl*> graphicControls_;
  std::vector<TWinControl*> winControls_;
  std::vector<TWinControl*> tabList_;
  TControl* captureControl_ = nullptr;
  int tabOrder_ = 0;
  bool tabStop_ = false;
  int alignLevel_ = 0;
  bool aligning_ = false;
};
