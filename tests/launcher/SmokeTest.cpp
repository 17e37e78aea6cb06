// launcher.exe as the player starts it: its main window appears, has the
// designed size and frame, and closing it ends the program cleanly.
#include <gtest/gtest.h>

#include "tests/support/RunningProgram.h"

namespace {

std::string launcherPath;

TEST(LauncherSmoke, OpensTheMainWindowAndEndsCleanlyWhenClosed) {
  RunningProgram launcher("\"" + launcherPath + "\"");
  ASSERT_TRUE(launcher.Started()) << launcherPath;
  HWND window = launcher.WaitForWindow(" .:: Kestrane Launcher ::.", 30000);
  ASSERT_NE(window, nullptr) << "no main window";

  RECT client;
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, 872);
  EXPECT_EQ(client.bottom, 658);

  const LONG style = GetWindowLongA(window, GWL_STYLE);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_FALSE(style & WS_MINIMIZEBOX);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_FALSE(style & WS_THICKFRAME) << "the window can be resized";

  RECT bounds;
  GetWindowRect(window, &bounds);
  EXPECT_NEAR((bounds.left + bounds.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
  EXPECT_NEAR((bounds.top + bounds.bottom) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 1);

  PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(launcher.WaitForExit(30000), 0u);
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (argc < 2) return 2;
  launcherPath = WindowsPath(argv[1]);
  return RUN_ALL_TESTS();
}
