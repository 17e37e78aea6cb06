#include "tests/launcher/InstallFolderFixture.h"

#include <windows.h>

#include <tlhelp32.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/WideText.h"
#include "tests/launcher/LocalReleaseEndpoint.h"
#include "tests/support/ScriptedInput.h"
#include "ui/MessageDialog.h"
#include "ui/ProgramFolder.h"

void InstallFolderTest::SetUp() {
  folder_ = Narrow(ProgramFolder(), CP_UTF8);
  // A failed assertion ends SetUp here, before any file is deleted, so a run from some other
  // folder never clears that folder's settings.
  ASSERT_NE(folder_.find("Kestrane Install\\"), std::string::npos) << folder_;
  settingsFile_ = folder_ + "media\\settings.ini";
  RemoveFile(settingsFile_);
  RemoveFile(folder_ + "media\\localscores.dat");
  RemoveFile(folder_ + "kestrane-report.txt");
  // CreateDirectoryW fails harmlessly when the media folder already exists, and the deletions
  // above ignore missing files, so SetUp works on both a fresh folder and a used one.
  CreateDirectoryW(Widen(folder_ + "media", CP_UTF8).c_str(), nullptr);
  // The stand-in game writes its report without showing a window.
  SetEnvironmentVariableA("KESTRANE_STANDIN_QUIET", "1");
  application_ = std::make_unique<TApplication>();
  application_->CreateForm(Form1);
  application_->CreateForm(PickWinF);
  // ReleaseUrl is set before any test shows the window, so every release request the window makes
  // goes to the local endpoint from the first show on.
  Form1->ReleaseUrl = LocalReleaseUrl();
}

void InstallFolderTest::TearDown() {
  application_.reset();
  Settings.reset();
  RemoveFile(settingsFile_);
  RemoveFile(folder_ + "media\\localscores.dat");
}

void InstallFolderTest::ShowMainWindow() {
  Form1->Show();
  application_->ProcessMessages();
}

void InstallFolderTest::Click(TWinControl& control) { SendMessageA(control.Handle(), BM_CLICK, 0, 0); }

namespace {

bool DialogUp(const std::string& caption) {
  HWND active = GetActiveWindow();
  char text[256] = {};
  GetWindowTextA(active, text, sizeof text);
  // All three checks are needed: the active window must be one of this program's message forms,
  // already visible, and carry the expected caption, so the script neither answers a box before it
  // is shown nor answers the wrong one.
  return dynamic_cast<TMessageForm*>(TWinControl::FromHandle(active)) && IsWindowVisible(active) && caption == text;
}

}  // namespace

std::string InstallFolderTest::ResetScores(WORD answer) {
  std::string info;
  // The first step waits for the warning and answers it with the given key. Only 'Y' adds a second
  // step, which waits for a box titled with the application's title, copies its message and closes
  // it with Enter.
  std::vector<ModalScript::Step> steps = {{[] { return DialogUp("Warning"); }, [answer] { PressKeys({answer}); }}};
  if (answer == 'Y') {
    steps.push_back({[this] { return DialogUp(application_->Title()); },
                     [&info] {
                       info =
                           static_cast<TMessageForm*>(TWinControl::FromHandle(GetActiveWindow()))->Message->Caption();
                       PressKeys({VK_RETURN});
                     }});
  }
  ModalScript script(std::move(steps));
  // SendMessage returns only after the button's handler and its modal boxes have finished, so the
  // script's steps run while Click is still inside this call, and info is still alive for the
  // reference the lambda holds.
  Click(*Form1->Button1);
  EXPECT_TRUE(script.Finished());
  EXPECT_FALSE(script.TimedOut());
  return info;
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream file(std::filesystem::path(Widen(path, CP_UTF8)), std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
  std::ofstream file(std::filesystem::path(Widen(path, CP_UTF8)), std::ios::binary | std::ios::trunc);
  file << bytes;
}

bool FileExists(const std::string& path) {
  return GetFileAttributesW(Widen(path, CP_UTF8).c_str()) != INVALID_FILE_ATTRIBUTES;
}

void RemoveFile(const std::string& path) { DeleteFileW(Widen(path, CP_UTF8).c_str()); }

std::string WorkingFolder() {
  // Called with size zero, GetCurrentDirectoryW returns the length including the terminating null.
  // The second call returns the length without it, and the resize uses that to drop the null.
  std::wstring folder(GetCurrentDirectoryW(0, nullptr), L'\0');
  folder.resize(GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data()));
  return Narrow(folder, CP_UTF8);
}

bool WaitForStandInGames() {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  PROCESSENTRY32 entry = {};
  entry.dwSize = sizeof entry;
  bool ended = true;
  for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
    if (lstrcmpiA(entry.szExeFile, "kestrane.exe") != 0) continue;
    if (HANDLE game = OpenProcess(SYNCHRONIZE, FALSE, entry.th32ProcessID)) {
      // Each wait may take up to 30 seconds. The result is ANDed after the wait, so every
      // remaining game is still waited for after one has timed out.
      ended = WaitForSingleObject(game, 30000) == WAIT_OBJECT_0 && ended;
      CloseHandle(game);
    }
  }
  CloseHandle(snapshot);
  return ended;
}

namespace {

std::vector<std::string> RunsInReport(const std::string& report) {
  std::vector<std::string> runs;
  // Each run starts at a "run " marker and ends before the next blank line. When no blank line
  // follows, find yields npos, npos - at is larger than the remaining text, and substr keeps
  // everything to the end.
  for (size_t at = report.find("run "); at != std::string::npos; at = report.find("run ", at + 1)) {
    runs.push_back(report.substr(at, report.find("\r\n\r\n", at) - at));
  }
  return runs;
}

}  // namespace

std::vector<std::string> GameRuns(const std::string& folder, size_t expected) {
  const std::string reportPath = folder + "kestrane-report.txt";
  HANDLE change = FindFirstChangeNotificationW(
      Widen(folder, CP_UTF8).c_str(), FALSE,
      FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE);
  // The report is reread after each change in the folder, or every 250 ms, until it lists
  // `expected` runs or 30 seconds have passed.
  const DWORD deadline = GetTickCount() + 30000;
  while (RunsInReport(ReadWholeFile(reportPath)).size() < expected && GetTickCount() < deadline) {
    WaitForSingleObject(change, 250);
    // This rearms the notification. Without it, the handle would stay signalled and the loop would
    // spin.
    FindNextChangeNotification(change);
  }
  FindCloseChangeNotification(change);
  // Waiting for the games to end before the final read lets the last report finish being written.
  EXPECT_TRUE(WaitForStandInGames());
  return RunsInReport(ReadWholeFile(reportPath));
}
