// Owning and scoped wrappers for the window and GDI handles the controls use.
// Owning types are move-only, so a handle is released exactly once.
#pragma once

#include <windows.h>

#include <utility>

// An owned handle, closed by `Close` when its owner goes (or is reset).
template <class Handle, void (*Close)(Handle)>
class OwnedHandle {
 public:
  OwnedHandle() = default;
  explicit OwnedHandle(Handle handle) : handle_(handle) {}
  ~OwnedHandle() { Reset(); }
  OwnedHandle(OwnedHandle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  OwnedHandle& operator=(OwnedHandle&& other) noexcept {
    if (this != &other) Reset(std::exchange(other.handle_, nullptr));
    return *this;
  }
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;

  Handle Get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }
  void Reset(Handle handle = nullptr) {
    if (handle_) Close(handle_);
    handle_ = handle;
  }

 private:
  Handle handle_ = nullptr;
};

// A child window whose parent is destroyed first is gone already.
inline void DestroyLiveWindow(HWND window) {
  if (IsWindow(window)) DestroyWindow(window);
}
template <class Object>
void DeleteGdiObject(Object object) {
  DeleteObject(object);
}

using WindowHandle = OwnedHandle<HWND, DestroyLiveWindow>;
using FontHandle = OwnedHandle<HFONT, DeleteGdiObject<HFONT>>;
using PenHandle = OwnedHandle<HPEN, DeleteGdiObject<HPEN>>;
using BrushHandle = OwnedHandle<HBRUSH, DeleteGdiObject<HBRUSH>>;
using BitmapHandle = OwnedHandle<HBITMAP, DeleteGdiObject<HBITMAP>>;

// Selects an object into a device context and puts the previous one back.
class SelectedObject {
 public:
  SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  ~SelectedObject() { SelectObject(dc_, previous_); }
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// A memory device context compatible with `like` (the screen's for null).
class MemoryDC {
 public:
  explicit MemoryDC(HDC like) : dc_(CreateCompatibleDC(like)) {}
  ~MemoryDC() { DeleteDC(dc_); }
  MemoryDC(const MemoryDC&) = delete;
  MemoryDC& operator=(const MemoryDC&) = delete;

  HDC Get() const { return dc_; }

 private:
  HDC dc_;
};

// Saves a device context's state (clipping, origin, selected objects) and
// restores it.
class SavedDC {
 public:
  explicit SavedDC(HDC dc) : dc_(dc), state_(SaveDC(dc)) {}
  ~SavedDC() { RestoreDC(dc_, state_); }
  SavedDC(const SavedDC&) = delete;
  SavedDC& operator=(const SavedDC&) = delete;

 private:
  HDC dc_;
  int state_;
};

// BeginPaint/EndPaint for one WM_PAINT.
class PaintDC {
 public:
  explicit PaintDC(HWND window) : window_(window) { dc_ = BeginPaint(window, &paint_); }
  ~PaintDC() { EndPaint(window_, &paint_); }
  PaintDC(const PaintDC&) = delete;
  PaintDC& operator=(const PaintDC&) = delete;

  HDC Get() const { return dc_; }

 private:
  HWND window_;
  PAINTSTRUCT paint_ = {};
  HDC dc_ = nullptr;
};

// A window's device context, released with ReleaseDC.
class WindowDC {
 public:
  // GetDC: the client area; a null window gives the screen's context.
  explicit WindowDC(HWND window = nullptr) : WindowDC(window, GetDC(window)) {}
  // GetWindowDC: the whole window, frame included.
  static WindowDC WithFrame(HWND window) { return WindowDC(window, GetWindowDC(window)); }
  // The client area with the windows inside it (GetDC would cut them out of
  // a window that clips its children).
  static WindowDC WithChildren(HWND window) {
    return WindowDC(window, GetDCEx(window, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS));
  }
  ~WindowDC() { ReleaseDC(window_, dc_); }
  WindowDC(const WindowDC&) = delete;
  WindowDC& operator=(const WindowDC&) = delete;

  HDC Get() const { return dc_; }

 private:
  WindowDC(HWND window, HDC dc) : window_(window), dc_(dc) {}

  HWND window_;
  HDC dc_;
};
