// A top-level window of the program. The window is owned by the application's
// hidden window, so the taskbar shows the application title.
#pragma once

#include <windows.h>

#include <string>

class TCustomForm {
 public:
  struct Style {
    std::string caption;
    int clientWidth = 0;
    int clientHeight = 0;
    DWORD style = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    DWORD exStyle = WS_EX_DLGMODALFRAME;
  };

  explicit TCustomForm(const Style& style);
  virtual ~TCustomForm();
  TCustomForm(const TCustomForm&) = delete;
  TCustomForm& operator=(const TCustomForm&) = delete;

  HWND Handle() const { return handle_; }

  // Runs the show handler, then centres the window on the screen and shows it.
  void Show();
  bool Visible() const { return IsWindowVisible(handle_) != FALSE; }

 protected:
  virtual void FormShow() {}
  virtual LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  static LRESULT CALLBACK StaticWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void CenterOnScreen();

  HWND handle_ = nullptr;
  bool shownBefore_ = false;
};
