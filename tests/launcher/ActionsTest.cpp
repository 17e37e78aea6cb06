// Key capture through the platform's keyboard input, Launch starting the
// stand-in game, and the reset of the local high scores.
#include <windows.h>

#include <string>
#include <vector>

#include "tests/launcher/InstallFolderFixture.h"
#include "tests/support/ScriptedInput.h"

namespace {

// Each key-capture test starts after the base fixture's setup, with the main window shown and its
// page control turned to the page at index 1.
class KeyCaptureTest : public InstallFolderTest {
 protected:
  void SetUp() override {
    InstallFolderTest::SetUp();
    ShowMainWindow();
    Form1->PC1->SetActivePageIndex(1);
  }

  // True only while the capture dialog is both visible and the active window; each script step
  // waits on this before it runs, so its keys go to the dialog.
  static bool Capturing() { return GetActiveWindow() == PickWinF->Handle() && IsWindowVisible(PickWinF->Handle()); }

  // Clicks a key label and runs the steps while the capture dialog is up.
  void Capture(TLabel& label, std::vector<ModalScript::Step> steps) {
    // The script is armed before the click so that its steps can run while the dialog the click
    // opens is still up.
    ModalScript script(std::move(steps));
    label.Click();
    // After the capture the dialog must be hidden and the main form enabled again, or the next
    // row's click would meet a disabled form.
    EXPECT_FALSE(script.TimedOut()) << "the dialog was still open";
    EXPECT_FALSE(IsWindowVisible(PickWinF->Handle()));
    EXPECT_TRUE(IsWindowEnabled(Form1->Handle()));
  }
};

TEST_F(KeyCaptureTest, TheFirstKeyPressedBecomesTheLabelsText) {
  struct Row {
    const char* name;
    std::initializer_list<WORD> keys;
    const char* code;
  };
  // The caption becomes the decimal virtual-key code: 'A' gives 65, and right Ctrl gives 17, the
  // code of the plain Ctrl key rather than a side-specific one.
  const Row rows[] = {
      {"A", {'A'}, "65"},
      {"Shift", {VK_SHIFT}, "16"},
      {"right Ctrl", {VK_RCONTROL}, "17"},
      {"Alt", {VK_MENU}, "18"},
      {"F10", {VK_F10}, "121"},
      {"Enter", {VK_RETURN}, "13"},
      {"Escape", {VK_ESCAPE}, "27"},
      {"Space", {VK_SPACE}, "32"},
      {"Left", {VK_LEFT}, "37"},
      {"Down", {VK_DOWN}, "40"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Capture(*Form1->UpLBL, {{&Capturing, [&] { PressKeys(row.keys); }}});
    EXPECT_EQ(Form1->UpLBL->Caption(), row.code);
    EXPECT_FALSE(Form1->SaveBTN->Enabled()) << "a new mapping leaves Save as it was";
  }
  // With Save enabled first, a capture must leave it enabled; FireLBL then takes 65, the same code
  // UpLBL took in the loop.
  Form1->SaveBTN->SetEnabled(true);
  Capture(*Form1->FireLBL, {{&Capturing, [] { PressKeys({'A'}); }}});
  EXPECT_EQ(Form1->FireLBL->Caption(), "65") << "two controls may share a key";
  EXPECT_TRUE(Form1->SaveBTN->Enabled());
}

TEST_F(KeyCaptureTest, EveryKeyLabelCapturesIntoItsOwnKeyOfTheSavedFile) {
  struct Row {
    TLabel* label;
    const char* key;
  };
  const Row rows[] = {
      {Form1->UpLBL, "KEYUP"},       {Form1->DownLBL, "KEYDOWN"},     {Form1->ReverseLBL, "KEYREVERSE"},
      {Form1->FireLBL, "KEYFIRE"},   {Form1->ThrustLBL, "KEYTHRUST"}, {Form1->HyperLBL, "KEYHYPER"},
      {Form1->SmartLBL, "KEYSMART"}, {Form1->CreditLBL, "KEYCREDIT"}, {Form1->PauseLBL, "KEYPAUSE"},
      {Form1->P1LBL, "KEY1P"},
  };
  // Each label gets its own key, 'A' to 'J' (codes 65 to 74), so the saved file shows which label
  // wrote which entry.
  WORD key = 'A';
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label->Name());
    Capture(*row.label, {{&Capturing, [key] { PressKeys({key}); }}});
    ++key;
  }
  Form1->SaveBTN->SetEnabled(true);
  Click(*Form1->SaveBTN);
  const std::string saved = ReadWholeFile(settingsFile_);
  key = 'A';
  for (const Row& row : rows) {
    // Each entry must appear as a whole line, for example "KEYUP=65" ended by CR LF.
    EXPECT_NE(saved.find(std::string(row.key) + "=" + std::to_string(key) + "\r\n"), std::string::npos) << row.key;
    ++key;
  }
}

TEST_F(KeyCaptureTest, TabIsNotCapturedAndTheDialogStaysOpen) {
  bool openAfterTab = false;
  // The second step can only run while the dialog is still active, so openAfterTab shows that Tab
  // did not close it; 'Q' then gives 81.
  Capture(*Form1->P1LBL, {{&Capturing, [] { PressKeys({VK_TAB}); }}, {&Capturing, [&] {
                                                                        openAfterTab = true;
                                                                        PressKeys({'Q'});
                                                                      }}});
  EXPECT_TRUE(openAfterTab);
  EXPECT_EQ(Form1->P1LBL->Caption(), "81");
}

TEST_F(KeyCaptureTest, AHeldKeyIsTakenWholeAndNothingOfItReachesLaunch) {
  // Launch has the focus before the capture. Key messages left over from the held space must not
  // reach it once the dialog closes.
  Form1->Button2->SetFocus();
  Capture(*Form1->UpLBL, {{&Capturing, [] { HoldKey(VK_SPACE, 5); }}});
  // Drains the leftover messages before the checks, so a stray space would already have pressed
  // Launch.
  application_->ProcessMessages();
  EXPECT_EQ(Form1->UpLBL->Caption(), "32");
  EXPECT_EQ(GetFocus(), Form1->Button2->Handle()) << "Launch has the focus again";
  ASSERT_TRUE(WaitForStandInGames());
  EXPECT_FALSE(FileExists(settingsFile_)) << "Launch saved the settings";
  EXPECT_FALSE(FileExists(folder_ + "kestrane-report.txt")) << "Launch started the game";
}

// A key already down when it reaches the dialog (the platform marks its
// key-down so) went down elsewhere: not the answer; the next key pressed is.
TEST_F(KeyCaptureTest, AKeyAlreadyDownIsNotTaken) {
  Capture(*Form1->UpLBL, {{&Capturing, [] {
                             // Bit 30 of the key message's lParam is the platform's
                             // previous-key-state flag, so 'B' and Alt arrive as keys that were
                             // already down; only 'C' (67) is taken.
                             PostMessageA(PickWinF->Handle(), WM_KEYDOWN, 'B', 1 << 30);
                             PostMessageA(PickWinF->Handle(), WM_SYSKEYDOWN, VK_MENU, 1 << 30);
                             PressKeys({'C'});
                           }}});
  EXPECT_EQ(Form1->UpLBL->Caption(), "67");
}

// The application window, activated from the taskbar or the task switcher,
// hands the activation on to the main form, restored if it was minimised.
TEST_F(KeyCaptureTest, TheApplicationWindowActivatedHandsOnToTheMainForm) {
  ShowWindow(Form1->Handle(), SW_MINIMIZE);
  SetActiveWindow(application_->Handle());
  application_->ProcessMessages();
  EXPECT_FALSE(IsIconic(Form1->Handle()));
  EXPECT_EQ(GetActiveWindow(), Form1->Handle());
}

TEST_F(KeyCaptureTest, AnApplicationTerminatingDuringTheCaptureGivesCancel) {
  // 2 is the platform's IDCANCEL, the caption left when the application ends during the capture.
  Capture(*Form1->CreditLBL, {{&Capturing, [this] { application_->Terminate(); }}});
  EXPECT_EQ(Form1->CreditLBL->Caption(), "2");
}

using LaunchTest = InstallFolderTest;

TEST_F(LaunchTest, LaunchSavesAndStartsTheGameFromTheInstallFolder) {
  // A decoy where an unquoted command line would lead the platform, at the
  // first blank of "...\Kestrane Install\kestrane.exe".
  const std::string decoyFolder = folder_.substr(0, folder_.find("Kestrane Install\\"));
  // The decoy must exist, or a command line split at the blank could not be caught; its old report
  // is removed so only a new run would leave one.
  ASSERT_TRUE(FileExists(decoyFolder + "Kestrane.exe"));
  RemoveFile(decoyFolder + "kestrane-report.txt");

  ShowMainWindow();
  Click(*Form1->CabModeCHK);
  Form1->UpLBL->SetCaption("65");
  Click(*Form1->Button2);
  EXPECT_FALSE(Form1->SaveBTN->Enabled());
  EXPECT_TRUE(IsWindowVisible(Form1->Handle())) << "the launcher stays open";

  // The report of the single run must show the quoted full path, the launcher's working folder,
  // and the settings that were just saved.
  const std::vector<std::string> runs = GameRuns(folder_, 1);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_NE(runs[0].find("command line: \"" + folder_ + "kestrane.exe\"\r\n"), std::string::npos) << runs[0];
  EXPECT_NE(runs[0].find("working folder: " + WorkingFolder() + "\r\n"), std::string::npos)
      << "the working folder is the launcher's";
  EXPECT_NE(runs[0].find("KEYUP=65\r\n"), std::string::npos) << runs[0];
  EXPECT_NE(runs[0].find("CABMODE=1\r\n"), std::string::npos) << runs[0];
  EXPECT_FALSE(FileExists(decoyFolder + "kestrane-report.txt")) << "the decoy ran";

  // Twice in a row: two games.
  Click(*Form1->Button2);
  Click(*Form1->Button2);
  // Two quick clicks start two more games, so three runs in all.
  EXPECT_EQ(GameRuns(folder_, 3).size(), 3u);
}

class ResetTest : public InstallFolderTest {
 protected:
  void SetUp() override {
    InstallFolderTest::SetUp();
    ShowMainWindow();
    // The local high scores file lives in the install folder's media subfolder.
    scores_ = folder_ + "media\\localscores.dat";
  }

  std::string scores_;
};

TEST_F(ResetTest, NoKeepsTheScores) {
  WriteWholeFile(scores_, "scores");
  // Answering 'N' shows no message and leaves the file in place.
  EXPECT_EQ(ResetScores('N'), "");
  EXPECT_TRUE(FileExists(scores_));
}

TEST_F(ResetTest, YesDeletesTheScoresAndSaysSo) {
  WriteWholeFile(scores_, "scores");
  EXPECT_EQ(ResetScores('Y'), "Local Highscores reset.");
  EXPECT_FALSE(FileExists(scores_));
}

TEST_F(ResetTest, WithoutAScoresFileYesStillSaysTheyWereReset) {
  // The confirmation is shown even when there was no file to delete.
  EXPECT_EQ(ResetScores('Y'), "Local Highscores reset.");
}

}  // namespace
