// Loading the settings when the main window is shown and saving them with
// Save: defaults, the order and form of the values in the file, damaged
// values and a file that cannot be written.
#include <windows.h>

#include <cctype>
#include <string>
#include <vector>

#include "base/WideText.h"
#include "tests/launcher/InstallFolderFixture.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ScriptedInput.h"

namespace {

using SettingsTest = InstallFolderTest;

// Reads the ten key labels in the order that Save writes the [control] keys in kDefaultFile, so a
// whole set of key codes can be compared in one check.
std::vector<std::string> KeyCaptions() {
  std::vector<std::string> captions;
  for (TLabel* label : {Form1->UpLBL, Form1->DownLBL, Form1->ReverseLBL, Form1->FireLBL, Form1->ThrustLBL,
                        Form1->HyperLBL, Form1->SmartLBL, Form1->CreditLBL, Form1->PauseLBL, Form1->P1LBL}) {
    captions.push_back(label->Caption());
  }
  return captions;
}

// The file that Save writes into a fresh install folder with every default:
// the keys in the order they are written.
const char kDefaultFile[] =
    "[control]\r\n"
    "KEYUP=83\r\n"
    "KEYDOWN=88\r\n"
    "KEYREVERSE=32\r\n"
    "KEYFIRE=13\r\n"
    "KEYTHRUST=16\r\n"
    "KEYHYPER=72\r\n"
    "KEYSMART=223\r\n"
    "KEYCREDIT=116\r\n"
    "KEYPAUSE=80\r\n"
    "KEY1P=112\r\n"
    "[config]\r\n"
    "CABMODE=0\r\n"
    "WORLDHIGHSCORES=1\r\n"
    "ALLOWPAUSE=1\r\n"
    "TITLELOOPS=0\r\n"
    "SKIPHI=0\r\n"
    "SHOWMOUSE=1\r\n"
    "VBLANK=1\r\n"
    "USEP1=0\r\n"
    "AUTOVERSIONCHECK=1\r\n";

// Showing the window over a fresh folder must create no settings file. Only the later Save writes
// one, and it holds every default value.
TEST_F(SettingsTest, AFreshInstallShowsTheDefaultsAndWritesNothingUntilSave) {
  ShowMainWindow();
  EXPECT_EQ(InstallDir, Widen(folder_, CP_UTF8));
  EXPECT_EQ(KeyCaptions(), (std::vector<std::string>{"83", "88", "32", "13", "16", "72", "223", "116", "80", "112"}));
  EXPECT_FALSE(Form1->CabModeCHK->Checked());
  EXPECT_FALSE(Form1->HighSkipCHK->Checked());
  EXPECT_FALSE(Form1->Player1StartCHK->Checked());
  EXPECT_TRUE(Form1->WorldCHK->Checked());
  EXPECT_TRUE(Form1->PauseCHK->Checked());
  EXPECT_TRUE(Form1->MouseShowCHK->Checked());
  EXPECT_TRUE(Form1->vBlankCHK->Checked());
  EXPECT_TRUE(Form1->VersionCHK->Checked());
  EXPECT_EQ(Form1->LoopsCBO->ItemIndex(), 0);
  EXPECT_EQ(Form1->LoopsCBO->Text(), "0");
  EXPECT_EQ(Form1->PC1->ActivePageIndex(), 0);
  EXPECT_FALSE(Form1->SaveBTN->Enabled());
  EXPECT_FALSE(FileExists(settingsFile_)) << "showing the window wrote the file";

  // A change enables Save; Save writes every value and disables itself.
  Click(*Form1->CabModeCHK);
  // The second click puts the box back, so every value equals its default again. Save stays
  // enabled because the change was made, even though nothing now differs from the defaults.
  Click(*Form1->CabModeCHK);
  EXPECT_TRUE(Form1->SaveBTN->Enabled());
  Click(*Form1->SaveBTN);
  EXPECT_FALSE(Form1->SaveBTN->Enabled());
  // Because the box ends unchecked, the saved file matches kDefaultFile byte for byte, including
  // the order of the keys.
  EXPECT_EQ(ReadWholeFile(settingsFile_), kDefaultFile);
}

TEST_F(SettingsTest, EachOptionBoxChangesItsOwnValueInTheSavedFile) {
  ShowMainWindow();
  struct Row {
    TCheckBox* box;
    const char* line;  // what Save writes after one click
  };
  const Row rows[] = {
      {Form1->CabModeCHK, "CABMODE=1"},          {Form1->Player1StartCHK, "USEP1=1"},
      {Form1->PauseCHK, "ALLOWPAUSE=0"},         {Form1->WorldCHK, "WORLDHIGHSCORES=0"},
      {Form1->VersionCHK, "AUTOVERSIONCHECK=0"},
  };
  // The rows share one window, so earlier clicks stay in effect. Each search therefore looks only
  // for the row's own line, and each click re-enables Save after the previous Save disabled it.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.box->Name());
    Click(*row.box);
    EXPECT_TRUE(Form1->SaveBTN->Enabled());
    Click(*Form1->SaveBTN);
    EXPECT_NE(ReadWholeFile(settingsFile_).find(std::string(row.line) + "\r\n"), std::string::npos);
  }
}

TEST_F(SettingsTest, ChangingTheLoopsEnablesSave) {
  ShowMainWindow();
  // CB_SETCURSEL changes the selection without notifying the parent. The test sends CBN_SELCHANGE
  // itself, as a user's pick would.
  SendMessageA(Form1->LoopsCBO->Handle(), CB_SETCURSEL, 7, 0);
  SendMessageA(GetParent(Form1->LoopsCBO->Handle()), WM_COMMAND, MAKEWPARAM(0, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(Form1->LoopsCBO->Handle()));
  EXPECT_TRUE(Form1->SaveBTN->Enabled());
  Click(*Form1->SaveBTN);
  EXPECT_NE(ReadWholeFile(settingsFile_).find("TITLELOOPS=7\r\n"), std::string::npos);
}

TEST_F(SettingsTest, TypedLoopsAreSavedAsShownWhenTheyAreAnItem) {
  ShowMainWindow();
  struct Row {
    const char* typed;
    const char* saved;
  };
  // Typed text is saved as a number only when it matches an item: "5" and "16" are saved as typed,
  // while "17", "05" (which differs from "5") and "x" all save -1.
  const Row rows[] = {{"5", "TITLELOOPS=5"},
                      {"16", "TITLELOOPS=16"},
                      {"17", "TITLELOOPS=-1"},
                      {"05", "TITLELOOPS=-1"},
                      {"x", "TITLELOOPS=-1"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.typed);
    Form1->LoopsCBO->SetFocus();
    // Selecting all of the edit text first makes each row's typing replace the previous row's text
    // instead of adding to it.
    SendMessageA(Form1->LoopsCBO->Handle(), CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
    // PressKeys takes key codes, so letters are upper-cased; toupper leaves digits unchanged, and
    // the 'X' key still types a lowercase x.
    for (const char* c = row.typed; *c; ++c) PressKeys({static_cast<WORD>(toupper(*c))});
    application_->ProcessMessages();
    EXPECT_EQ(Form1->LoopsCBO->Text(), row.typed);
    EXPECT_TRUE(Form1->SaveBTN->Enabled());
    Click(*Form1->SaveBTN);
    EXPECT_NE(ReadWholeFile(settingsFile_).find(std::string(row.saved) + "\r\n"), std::string::npos);
  }
}

// Each row writes a damaged file, shows the window afresh, checks what the controls show, and then
// forces a Save to see which lines are written back.
TEST_F(SettingsTest, WhatADamagedFileShowsAndWhatSaveWritesBack) {
  const std::string longValue(5000, 'x');
  struct Row {
    const char* name;
    std::string file;
    std::function<void()> check;
    std::vector<std::string> saved;  // lines the saved file holds
  };
  const Row rows[] = {
      {"letters as a key code",
       "[control]\r\nKEYUP=abc\r\n",
       [] { EXPECT_EQ(Form1->UpLBL->Caption(), "abc"); },
       {"KEYUP=abc"}},
      {"loops out of range",
       "[config]\r\nTITLELOOPS=20\r\n",
       [] {
         // A value of 20 matches no item, so nothing is selected and the edit field is empty. The
         // hexadecimal rows behave the same way: 0x1F is 31 and out of range, while 0x0A is 10 and
         // selects that item.
         EXPECT_EQ(Form1->LoopsCBO->ItemIndex(), -1);
         EXPECT_EQ(Form1->LoopsCBO->Text(), "");
       },
       {"TITLELOOPS=-1"}},
      {"loops in hexadecimal, out of range",
       "[config]\r\nTITLELOOPS=0x1F\r\n",
       [] { EXPECT_EQ(Form1->LoopsCBO->ItemIndex(), -1); },
       {"TITLELOOPS=-1"}},
      {"loops in hexadecimal",
       "[config]\r\nTITLELOOPS=0x0A\r\n",
       [] { EXPECT_EQ(Form1->LoopsCBO->ItemIndex(), 10); },
       {"TITLELOOPS=10"}},
      {"loops not a number",
       "[config]\r\nTITLELOOPS=abc\r\n",
       [] { EXPECT_EQ(Form1->LoopsCBO->ItemIndex(), 0); },
       {"TITLELOOPS=0"}},
      {"flags not a number",
       "[config]\r\nCABMODE=abc\r\nWORLDHIGHSCORES=yes\r\n",
       [] {
         // A flag that is not a number leaves its box at the default, and Save writes that default
         // back.
         EXPECT_FALSE(Form1->CabModeCHK->Checked());
         EXPECT_TRUE(Form1->WorldCHK->Checked());
       },
       {"CABMODE=0", "WORLDHIGHSCORES=1"}},
      {"the hidden boxes keep their values",
       "[config]\r\nSKIPHI=1\r\nSHOWMOUSE=0\r\nVBLANK=0\r\n",
       [] {
         // These three boxes take the values from the file, not their defaults, and Save writes
         // those values back unchanged.
         EXPECT_TRUE(Form1->HighSkipCHK->Checked());
         EXPECT_FALSE(Form1->MouseShowCHK->Checked());
         EXPECT_FALSE(Form1->vBlankCHK->Checked());
       },
       {"SKIPHI=1", "SHOWMOUSE=0", "VBLANK=0"}},
      {"a 5000-character value",
       "[control]\r\nKEYFIRE=" + longValue + "\r\n",
       [] { EXPECT_EQ(Form1->FireLBL->Caption(), std::string(2047, 'x')); },
       {"KEYFIRE=" + std::string(2047, 'x')}},
      {"binary junk",
       std::string("\x00\xff\x13[\x01\x02]=\xfe\r\n\x7f\x80", 14),
       [] {
         // Bytes that form no usable section or key leave every default in place. The string is
         // built with an explicit length so its leading NUL byte does not end it.
         EXPECT_EQ(KeyCaptions(),
                   (std::vector<std::string>{"83", "88", "32", "13", "16", "72", "223", "116", "80", "112"}));
         EXPECT_TRUE(Form1->VersionCHK->Checked());
       },
       {"KEYUP=83", "AUTOVERSIONCHECK=1"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    WriteWholeFile(settingsFile_, row.file);
    ShowMainWindow();
    row.check();
    EXPECT_FALSE(Form1->SaveBTN->Enabled());
    // Loading never enables Save, so the button is enabled directly to make Save write out what
    // was loaded.
    Form1->SaveBTN->SetEnabled(true);
    Click(*Form1->SaveBTN);
    // In the long-value row only 2047 characters were read, so the file gets that shortened value
    // back.
    const std::string saved = ReadWholeFile(settingsFile_);
    for (const std::string& line : row.saved) EXPECT_NE(saved.find(line + "\r\n"), std::string::npos) << line;
  }
}

// A file that another program holds open without sharing cannot be written
// (unlike a read-only one, which root may write under Wine).
class LockedFile {
 public:
  // Share mode 0 with OPEN_ALWAYS makes sure the file exists and makes any other open of it fail
  // with a sharing violation until the handle is closed.
  explicit LockedFile(const std::string& path)
      : handle_(CreateFileW(Widen(path, CP_UTF8).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, 0,
                            nullptr)) {}
  ~LockedFile() { CloseHandle(handle_); }
  LockedFile(const LockedFile&) = delete;
  LockedFile& operator=(const LockedFile&) = delete;
  bool Locked() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};

TEST_F(SettingsTest, AFailedSaveShowsTheWriteErrorAndLeavesSaveDisabled) {
  WriteWholeFile(settingsFile_, "[control]\r\nKEYUP=65\r\n");
  ShowMainWindow();
  EXPECT_EQ(Form1->UpLBL->Caption(), "65");
  Click(*Form1->CabModeCHK);
  MessageBoxRecorder boxes;
  {
    // The lock lives only in this block, so it is released before the file is read back at the end
    // of the test.
    LockedFile lock(settingsFile_);
    ASSERT_TRUE(lock.Locked());
    Click(*Form1->SaveBTN);
    EXPECT_FALSE(Form1->SaveBTN->Enabled());
    // Launch saves first: the same error, and the game is not started.
    Click(*Form1->Button2);
  }
  // The message names the file, then gives the platform's text for the failure, then the advice.
  const std::string error = "Unable to write to " + settingsFile_ +
                            ".\nSharing violation.\nMake the game's folder writable for your account, or install the "
                            "game in a folder where you can write.";
  // There are two boxes: one from Save, and one from Button2, which saves before it would start
  // the game and stops when that save fails.
  ASSERT_EQ(boxes.boxes.size(), 2u);
  for (const MessageBoxRecorder::Box& box : boxes.boxes) {
    EXPECT_EQ(box.caption, "launcher_handlers_test");
    EXPECT_EQ(box.text, error);
    EXPECT_TRUE(box.stopIcon);
  }
  ASSERT_TRUE(WaitForStandInGames());
  EXPECT_FALSE(FileExists(folder_ + "kestrane-report.txt")) << "the game was started";
  // The failed Save left the file exactly as it was written before the window was shown.
  EXPECT_EQ(ReadWholeFile(settingsFile_), "[control]\r\nKEYUP=65\r\n") << "nothing was written";
}

}  // namespace
