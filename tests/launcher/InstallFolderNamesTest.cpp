// Read, Save, Launch and Reset from the install folder that this copy of the
// program lives in. CTest runs a copy from a folder whose name the Western
// code page cannot hold (CJK), one with accents, and one that brings the
// program's own path to the platform's limit; and the read-only test alone
// from a folder whose media folder no one may write.
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/WideText.h"
#include "tests/launcher/InstallFolderFixture.h"
#include "tests/support/MessageBoxRecorder.h"
#include "ui/ProgramFolder.h"

namespace {

class InstallFolderNames : public InstallFolderTest {
 protected:
  void SetUp() override {
    InstallFolderTest::SetUp();
    ExpectTheFolderOfThisRun();
  }

  // The folder must be the kind the run is for, or the run shows nothing.
  static void ExpectTheFolderOfThisRun() {
    const char* kind = std::getenv("KESTRANE_FOLDER_KIND");
    ASSERT_NE(kind, nullptr) << "run by CTest, which names the kind of folder";
    const std::wstring folder = ProgramFolder();
    BOOL lost = FALSE;
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, folder.c_str(), -1, nullptr, 0, nullptr, &lost);
    const bool ascii = Narrow(folder, CP_UTF8).size() == folder.size();
    if (std::string(kind) == "cjk") {
      EXPECT_EQ(GetACP(), 1252u) << "a Western code page";
      EXPECT_TRUE(lost) << "the code page holds the folder's name";
    } else if (std::string(kind) == "accented") {
      EXPECT_FALSE(lost);
      EXPECT_FALSE(ascii);
    } else if (std::string(kind) == "long") {
      wchar_t path[MAX_PATH + 1] = {};
      EXPECT_EQ(GetModuleFileNameW(nullptr, path, MAX_PATH + 1), static_cast<DWORD>(MAX_PATH - 1))
          << "the program's path is not 259 characters long";
    }
  }
};

TEST_F(InstallFolderNames, SettingsAreReadSavedAndTheGameStartedFromThisFolder) {
  WriteWholeFile(settingsFile_,
                 "[control]\r\nKEYUP=65\r\n[config]\r\nCABMODE=1\r\nTITLELOOPS=3\r\nAUTOVERSIONCHECK=0\r\n");
  ShowMainWindow();
  EXPECT_EQ(Form1->UpLBL->Caption(), "65");
  EXPECT_TRUE(Form1->CabModeCHK->Checked());
  EXPECT_EQ(Form1->LoopsCBO->ItemIndex(), 3);
  EXPECT_FALSE(Form1->VersionCHK->Checked());

  Form1->DownLBL->SetCaption("66");
  MessageBoxRecorder boxes;
  Click(*Form1->Button2);
  EXPECT_EQ(boxes.Seen(), "");
  EXPECT_EQ(ReadWholeFile(settingsFile_),
            "[control]\r\nKEYUP=65\r\nKEYDOWN=66\r\nKEYREVERSE=32\r\nKEYFIRE=13\r\nKEYTHRUST=16\r\nKEYHYPER=72\r\n"
            "KEYSMART=223\r\nKEYCREDIT=116\r\nKEYPAUSE=80\r\nKEY1P=112\r\n"
            "[config]\r\nCABMODE=1\r\nTITLELOOPS=3\r\nAUTOVERSIONCHECK=0\r\nWORLDHIGHSCORES=1\r\nALLOWPAUSE=1\r\n"
            "SKIPHI=0\r\nSHOWMOUSE=1\r\nVBLANK=1\r\nUSEP1=0\r\n");

  const std::vector<std::string> runs = GameRuns(folder_, 1);
  ASSERT_EQ(runs.size(), 1u) << "the game was not started";
  EXPECT_NE(runs[0].find("command line: \"" + folder_ + "kestrane.exe\"\r\n"), std::string::npos) << runs[0];
  for (const char* line : {"KEYUP=65\r\n", "KEYDOWN=66\r\n", "CABMODE=1\r\n", "TITLELOOPS=3\r\n"}) {
    EXPECT_NE(runs[0].find(line), std::string::npos) << "the game read no " << line;
  }
}

TEST_F(InstallFolderNames, ResetDeletesTheScoresInThisFolder) {
  const std::string scores = folder_ + "media\\localscores.dat";
  WriteWholeFile(scores, "scores");
  ShowMainWindow();
  EXPECT_EQ(ResetScores('Y'), "Local Highscores reset.");
  EXPECT_FALSE(FileExists(scores));
}

// Run from a folder whose media folder and settings file ("[control]",
// "KEYUP=65") are immutable: no one, root included, may change them (under
// Wine, the read-only attribute does not stop root). Its name, partly CJK,
// must reach the box whole.
using ReadOnlyInstallFolder = InstallFolderTest;

TEST_F(ReadOnlyInstallFolder, SaveSaysWhyAndWhatToDoAndLaunchStartsNoGame) {
  const std::string before = ReadWholeFile(settingsFile_);
  ASSERT_EQ(before, "[control]\r\nKEYUP=65\r\n");
  ShowMainWindow();
  EXPECT_EQ(Form1->UpLBL->Caption(), "65");
  MessageBoxRecorder boxes;
  Click(*Form1->SaveBTN);
  Click(*Form1->Button2);
  const std::string text = "Unable to write to " + folder_ +
                           "media\\settings.ini.\nAccess denied.\nMake the game's folder writable for your account, or "
                           "install the game in a folder where you can write.";
  EXPECT_EQ(boxes.Seen(), "launcher_install_folders_test: " + text + ";launcher_install_folders_test: " + text + ";");
  ASSERT_TRUE(WaitForStandInGames());
  EXPECT_FALSE(FileExists(folder_ + "kestrane-report.txt")) << "the game was started";
  EXPECT_EQ(ReadWholeFile(settingsFile_), before);
}

}  // namespace
