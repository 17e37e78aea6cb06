// frame_watcher LEFT TOP WIDTH HEIGHT FILE EVENTS: reads a rectangle of the
// screen again and again and appends each frame that differs from the one
// before to FILE (32-bit pixels, row by row), from its own process, so that
// the program watched paints and shows its windows as it would unwatched.
// It sets the event EVENTS.ready after every frame it has read, and ends
// when the event EVENTS.stop is set (or after 60 seconds).
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ui/Handles.h"

int main(int argc, char** argv) {
  if (argc != 7) return 2;
  const int left = std::atoi(argv[1]), top = std::atoi(argv[2]);
  const int width = std::atoi(argv[3]), height = std::atoi(argv[4]);
  FILE* file = std::fopen(argv[5], "wb");
  if (!file) return 3;
  HANDLE ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, (std::string(argv[6]) + ".ready").c_str());
  HANDLE stop = OpenEventA(SYNCHRONIZE, FALSE, (std::string(argv[6]) + ".stop").c_str());
  if (!ready || !stop) return 4;

  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  WindowDC screen;
  MemoryDC memory(screen.Get());
  BitmapHandle bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  SelectedObject selected(memory.Get(), bitmap.Get());
  const auto* pixels = static_cast<const uint32_t*>(bits);
  std::vector<uint32_t> last;
  const DWORD start = GetTickCount();
  while (WaitForSingleObject(stop, 0) == WAIT_TIMEOUT && GetTickCount() - start < 60000) {
    BitBlt(memory.Get(), 0, 0, width, height, screen.Get(), left, top, SRCCOPY);
    GdiFlush();
    std::vector<uint32_t> frame(pixels, pixels + width * height);
    for (uint32_t& pixel : frame) pixel &= 0xFFFFFF;
    if (frame != last) {
      std::fwrite(frame.data(), sizeof(uint32_t), frame.size(), file);
      last = std::move(frame);
    }
    SetEvent(ready);
  }
  std::fclose(file);
  CloseHandle(ready);
  CloseHandle(stop);
  return 0;
}
