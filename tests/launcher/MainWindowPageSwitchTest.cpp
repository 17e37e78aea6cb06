// Switching pages as the display shows it: frames read back from the screen
// while the tabs are clicked.
#include <windows.h>

#include <commctrl.h>

#include <fstream>
#include <string>

#include "tests/launcher/MainWindowFixture.h"
#include "tests/support/RunningProgram.h"
#include "tests/support/ScreenFrame.h"
#include "tests/support/ScriptedInput.h"
#include "ui/Handles.h"

namespace {

class PageSwitchTest : public MainWindowTest {
 protected:
  // The page control's client area (tabs and page) on the screen.
  RECT ScreenArea() const {
    RECT area;
    GetClientRect(Form1->PC1->Handle(), &area);
    MapWindowPoints(Form1->PC1->Handle(), nullptr, reinterpret_cast<POINT*>(&area), 2);
    return area;
  }

  // What the display shows of the page control.
  Frame Shown() const {
    WindowDC screen;
    return GrabFrame(screen.Get(), ScreenArea());
  }

  // What the program has drawn of the page control, its pages included.
  Frame Drawn() const {
    HWND window = Form1->PC1->Handle();
    const WindowDC dc = WindowDC::WithChildren(window);
    RECT client;
    GetClientRect(window, &client);
    return GrabFrame(dc.Get(), client);
  }

  // Handles messages until the display shows what the program has drawn.
  Frame Settle() {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 10000) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
      application_->ProcessMessages();
      Frame shown = Shown();
      if (shown == Drawn()) return shown;
    }
    ADD_FAILURE() << "the display did not come to show what the program drew";
    return {};
  }

  void ClickTab(int index) {
    RECT tab;
    SendMessageA(Form1->PC1->Handle(), TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&tab));
    POINT centre = {(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2};
    ClientToScreen(Form1->PC1->Handle(), &centre);
    ClickAt(centre);
  }
};

TEST_F(PageSwitchTest, EveryFrameShowsOnePageWhole) {
  // Once round, so that the focus and the pictures are where they stay.
  ClickTab(1);
  Settle();
  ClickTab(0);
  const Frame configuration = Settle();
  ClickTab(1);
  const Frame controls = Settle();
  ASSERT_NE(configuration, controls);

  // The frames are read by a process of its own: reading the screen from
  // this one would show the windows at moments the program never shows them.
  const std::string events = "kestrane-page-switch-" + std::to_string(GetCurrentProcessId());
  EventHandle ready(CreateEventA(nullptr, TRUE, FALSE, (events + ".ready").c_str()));
  EventHandle stop(CreateEventA(nullptr, TRUE, FALSE, (events + ".stop").c_str()));
  char folder[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, folder);
  const std::string file = std::string(folder) + events + ".frames";
  const RECT area = ScreenArea();
  const int width = area.right - area.left, height = area.bottom - area.top;
  RunningProgram watcher("\"" + WindowsPath(FRAME_WATCHER) + "\" " + std::to_string(area.left) + " " +
                         std::to_string(area.top) + " " + std::to_string(width) + " " + std::to_string(height) + " \"" +
                         file + "\" " + events);
  ASSERT_EQ(WaitForSingleObject(ready.Get(), 10000), WAIT_OBJECT_0) << "the frame watcher did not start";
  // Each page stays until the watcher has read it at least once.
  auto seen = [&] {
    ResetEvent(ready.Get());
    EXPECT_EQ(WaitForSingleObject(ready.Get(), 10000), WAIT_OBJECT_0);
  };
  for (int round = 0; round < 3; ++round) {
    ClickTab(0);
    EXPECT_EQ(Settle(), configuration);
    seen();
    ClickTab(1);
    EXPECT_EQ(Settle(), controls);
    seen();
  }
  SetEvent(stop.Get());
  ASSERT_EQ(watcher.WaitForExit(10000), 0u);
  // The page shown is what the windows' own painting draws.
  RedrawWindow(Form1->PC1->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  EXPECT_EQ(Settle(), controls);

  std::ifstream frames(file, std::ios::binary);
  Frame frame(static_cast<size_t>(width) * height);
  int count = 0, broken = 0;
  while (frames.read(reinterpret_cast<char*>(frame.data()), static_cast<std::streamsize>(frame.size() * 4))) {
    ++count;
    broken += frame != configuration && frame != controls;
  }
  frames.close();
  DeleteFileA(file.c_str());
  EXPECT_GE(count, 7) << "the frame watcher saw each page";
  EXPECT_EQ(broken, 0) << "frames that show neither page whole, of " << count;
}

}  // namespace
