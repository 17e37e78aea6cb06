#include "ui/HintWindow.h"

namespace {

// The system's status-bar font; the default font at size 8 when the system
// does not give it.
TFont HintFont() {
  TFont font;
  if (!GetNonClientFont(&NONCLIENTMETRICSA::lfStatusFont, font)) font.SetSize(8);
  font.SetColor(clInfoText);
  return font;
}

}  // namespace

THintWindow::THintWindow() : TWinControl("HintWindow") {
  SetVisible(false);
  SetColor(clInfoBk);
  SetFont(HintFont());
}

void THintWindow::FillCreateParams(CreateParams& params) const {
  params.className = "THintWindow";
  params.style = WS_POPUP | WS_BORDER;
  params.exStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
  params.classStyle = CS_SAVEBITS;
}

RECT THintWindow::CalcHintRect(const std::string& text) {
  RECT rect = {0, 0, GetSystemMetrics(SM_CXSCREEN), 0};
  WindowDC screen;
  TCanvas canvas(screen.Get());
  canvas.SetFont(Font());
  canvas.DrawText(text, rect, DT_CALCRECT | DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
  rect.right += 6;
  rect.bottom += 2;
  return rect;
}

void THintWindow::ActivateHint(RECT rect, const std::string& text) {
  // The window is made when the first hint shows: most runs show none, and
  // a start-up that makes no window it does not need is quicker.
  if (!Handle()) CreateHandle(nullptr);
  SetCaption(text);
  rect.bottom += 4;
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  const int desktopWidth = GetSystemMetrics(SM_CXSCREEN);
  const int desktopHeight = GetSystemMetrics(SM_CYSCREEN);
  if (rect.bottom > desktopHeight) rect.top = desktopHeight - height;
  if (rect.left + width > desktopWidth) rect.left = desktopWidth - width;
  if (rect.left < 0) rect.left = 0;
  if (rect.top < 0) rect.top = 0;
  left_ = rect.left;
  top_ = rect.top;
  width_ = width;
  height_ = height;
  SetWindowPos(Handle(), HWND_TOPMOST, rect.left, rect.top, width, height, SWP_SHOWWINDOW | SWP_NOACTIVATE);
  InvalidateRect(Handle(), nullptr, TRUE);
}

void THintWindow::ReleaseHandle() {
  if (Showing()) ShowWindow(Handle(), SW_HIDE);
}

bool THintWindow::Showing() const { return IsWindowVisible(Handle()) != FALSE; }

LRESULT THintWindow::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCHITTEST:
      return HTTRANSPARENT;
    case WM_NCPAINT: {
      // The raised outer edge covers the whole window, border included.
      const WindowDC dc = WindowDC::WithFrame(Handle());
      RECT rect = {0, 0, width_, height_};
      DrawEdge(dc.Get(), &rect, BDR_RAISEDOUTER, BF_RECT);
      return 0;
    }
    default:
      return TWinControl::WndProc(message, wParam, lParam);
  }
}

void THintWindow::PaintWindow(TCanvas& canvas) {
  RECT rect;
  GetClientRect(Handle(), &rect);
  rect.left += 2;
  rect.top += 2;
  canvas.SetFont(Font());
  canvas.Brush.SetStyle(bsClear);
  canvas.DrawText(Caption(), rect, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
}
