#include "ui/OffScreenPaint.h"

#include "ui/Handles.h"

namespace {

// Paints a window as its own painting would (background, then the client
// area) into `dc`, which holds what lies under the window, with the device
// origin at its client corner as the platform's controls expect; then, from
// the bottom of the z-order up, each visible window inside it, each in a
// picture of its own.
void PaintWithChildren(HWND window, HDC dc) {
  SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  SendMessageA(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  for (HWND child = GetWindow(GetWindow(window, GW_CHILD), GW_HWNDLAST); child; child = GetWindow(child, GW_HWNDPREV)) {
    if (!(GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE)) continue;
    POINT corner = {0, 0};
    MapWindowPoints(child, window, &corner, 1);
    RECT client;
    GetClientRect(child, &client);
    MemoryDC childDC(dc);
    BitmapHandle picture(CreateCompatibleBitmap(dc, client.right, client.bottom));
    SelectedObject selected(childDC.Get(), picture.Get());
    BitBlt(childDC.Get(), 0, 0, client.right, client.bottom, dc, corner.x, corner.y, SRCCOPY);
    PaintWithChildren(child, childDC.Get());
    BitBlt(dc, corner.x, corner.y, client.right, client.bottom, childDC.Get(), 0, 0, SRCCOPY);
  }
}

}  // namespace

void RepaintAtOnce(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  const WindowDC screen = WindowDC::WithChildren(window);
  MemoryDC offScreen(screen.Get());
  BitmapHandle picture(CreateCompatibleBitmap(screen.Get(), client.right, client.bottom));
  {
    SelectedObject selected(offScreen.Get(), picture.Get());
    PaintWithChildren(window, offScreen.Get());
    BitBlt(screen.Get(), 0, 0, client.right, client.bottom, offScreen.Get(), 0, 0, SRCCOPY);
  }
  // The picture is what their own painting draws: painting it again would
  // only risk showing them half drawn.
  RedrawWindow(window, nullptr, nullptr, RDW_VALIDATE | RDW_ALLCHILDREN);
}
