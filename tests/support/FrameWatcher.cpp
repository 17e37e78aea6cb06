// frame_watcher LEFT TOP WIDTH HEIGHT FILE EVENTS: reads a rectangle of the
// screen again and again and appends each frame that differs from the one
// before to FILE (32-bit pixels, row by row), from its own process, so that
// the program watched paints and shows its windows as it would unwatched.
// It sets the event EVENTS.ready after every frame it has read, and ends
// when the event EVENTS.stop is set (or after 60 seconds).
#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/support/ScreenFrame.h"

int main(int argc, char** argv) {
  if (argc != 7) return 2;
  const int left = std::atoi(argv[1]), top = std::atoi(argv[2]);
  const int width = std::atoi(argv[3]), height = std::atoi(argv[4]);
  std::ofstream file(argv[5], std::ios::binary);
  EventHandle ready(OpenEventA(EVENT_MODIFY_STATE, FALSE, (std::string(argv[6]) + ".ready").c_str()));
  EventHandle stop(OpenEventA(SYNCHRONIZE, FALSE, (std::string(argv[6]) + ".stop").c_str()));
  if (!file || !ready || !stop) return 3;

  WindowDC screen;
  const RECT area = {left, top, left + width, top + height};
  Frame last;
  const DWORD start = GetTickCount();
  while (WaitForSingleObject(stop.Get(), 0) == WAIT_TIMEOUT && GetTickCount() - start < 60000) {
    Frame frame = GrabFrame(screen.Get(), area);
    if (frame != last) {
      file.write(reinterpret_cast<const char*>(frame.data()), static_cast<std::streamsize>(frame.size() * 4));
      last = std::move(frame);
    }
    SetEvent(ready.Get());
  }
  return file ? 0 : 4;
}
