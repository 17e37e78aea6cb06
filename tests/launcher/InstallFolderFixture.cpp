#include "tests/launcher/InstallFolderFixture.h"

#include <windows.h>

#include <tlhelp32.h>

#include <fstream>
#include <sstream>

#include "tests/launcher/LocalReleaseEndpoint.h"
#include "ui/ProgramFolder.h"

void InstallFolderTest::SetUp() {
  folder_ = ProgramFolder();
  ASSERT_NE(folder_.find("Kestrane Install\\"), std::string::npos) << folder_;
  settingsFile_ = folder_ + "media\\settings.ini";
  DeleteFileA(settingsFile_.c_str());
  DeleteFileA((folder_ + "media\\localscores.dat").c_str());
  DeleteFileA((folder_ + "kestrane-report.txt").c_str());
  CreateDirectoryA((folder_ + "media").c_str(), nullptr);
  // The stand-in game writes its report without showing a window.
  SetEnvironmentVariableA("KESTRANE_STANDIN_QUIET", "1");
  application_ = std::make_unique<TApplication>();
  application_->CreateForm(Form1);
  application_->CreateForm(PickWinF);
  Form1->ReleaseUrl = LocalReleaseUrl();
}

void InstallFolderTest::TearDown() {
  application_.reset();
  Settings.reset();
  DeleteFileA(settingsFile_.c_str());
  DeleteFileA((folder_ + "media\\localscores.dat").c_str());
}

void InstallFolderTest::ShowMainWindow() {
  Form1->Show();
  application_->ProcessMessages();
}

void InstallFolderTest::Click(TWinControl& control) { SendMessageA(control.Handle(), BM_CLICK, 0, 0); }

std::string ReadWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << bytes;
}

bool FileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool WaitForStandInGames() {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  PROCESSENTRY32 entry = {};
  entry.dwSize = sizeof entry;
  bool ended = true;
  for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
    if (lstrcmpiA(entry.szExeFile, "kestrane.exe") != 0) continue;
    if (HANDLE game = OpenProcess(SYNCHRONIZE, FALSE, entry.th32ProcessID)) {
      ended = WaitForSingleObject(game, 30000) == WAIT_OBJECT_0 && ended;
      CloseHandle(game);
    }
  }
  CloseHandle(snapshot);
  return ended;
}
