// launcher.exe as the player starts it: its main window appears, has the
// designed size and frame, and closing it ends the program cleanly. Built
// with a picture it cannot decode, it ends start-up with the last-resort box.
#include <gtest/gtest.h>

#include "tests/support/RunningProgram.h"
#include "tests/support/ScriptedInput.h"

namespace {

std::string launcherPath;
std::string damagedLauncherPath;

BOOL CALLBACK CollectText(HWND child, LPARAM text) {
  char name[32] = {};
  GetClassNameA(child, name, sizeof name);
  char line[512] = {};
  GetWindowTextA(child, line, sizeof line);
  if (lstrcmpiA(name, "Static") == 0 && line[0]) *reinterpret_cast<std::string*>(text) += line;
  return TRUE;
}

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
  // Minimised, the program goes to its taskbar entry; without the box a
  // window manager's minimise would not reach it under Wine.
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_FALSE(style & WS_THICKFRAME) << "the window can be resized";

  RECT bounds;
  GetWindowRect(window, &bounds);
  EXPECT_NEAR((bounds.left + bounds.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
  EXPECT_NEAR((bounds.top + bounds.bottom) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 1);

  PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(launcher.WaitForExit(30000), 0u);
}

TEST(LauncherSmoke, APictureThatCannotBeDecodedEndsStartUpWithTheApplicationErrorBox) {
  RunningProgram launcher("\"" + damagedLauncherPath + "\"");
  ASSERT_TRUE(launcher.Started()) << damagedLauncherPath;
  HWND box = launcher.WaitForWindow("Application Error", 30000);
  ASSERT_NE(box, nullptr) << "no last-resort box";
  std::string text;
  EnumChildWindows(box, &CollectText, reinterpret_cast<LPARAM>(&text));
  EXPECT_EQ(text,
            "Exception EReadError in module launcher_with_damaged_banner.exe.\nError reading Image1.Picture.Data: "
            "Invalid operation in GDI+ (dxGDIPlusAPI.cpp, line 1010).");
  // The box takes the keyboard: Enter closes it.
  EXPECT_EQ(GetForegroundWindow(), box);
  PressKeys({VK_RETURN});
  EXPECT_EQ(launcher.WaitForExit(30000), 1u);
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (argc < 3) return 2;
  launcherPath = WindowsPath(argv[1]);
  damagedLauncherPath = WindowsPath(argv[2]);
  return RUN_ALL_TESTS();
}
