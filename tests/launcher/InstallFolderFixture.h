// The launcher's windows created in-process by a test program that lives in
// an install folder of its own ("Kestrane Install", a name with a space),
// beside a copy of the stand-in game; the folder of the running program is
// the install directory. Each test starts with an empty media folder and no
// game report. Paths in the tests are UTF-8, whatever the system's code
// page: the helpers below take them so.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "launcher/Unit1.h"
#include "launcher/Unit2.h"
#include "ui/Application.h"

class InstallFolderTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Shows the main window, which loads the settings.
  void ShowMainWindow();
  // Clicks a push button as the platform does.
  static void Click(TWinControl& control);
  // Clicks "Reset (local) HighScores", answers the warning with the key
  // `answer` ('Y' or 'N') and returns the text of the information box that
  // follows (empty when none does).
  std::string ResetScores(WORD answer);

  std::string folder_;        // the install folder (UTF-8), with a trailing backslash
  std::string settingsFile_;  // media\settings.ini in it
  std::unique_ptr<TApplication> application_;
};

std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& bytes);
bool FileExists(const std::string& path);
void RemoveFile(const std::string& path);
// The current folder, in UTF-8.
std::string WorkingFolder();
// Waits (at most 30 seconds) until every running stand-in game has ended, so
// that its report is complete; false if one is still running.
bool WaitForStandInGames();
// The runs of the stand-in game that its report in `folder` records, once
// `expected` games have written theirs (waiting up to 30 seconds on changes to
// the folder: a game just started may not be listed as a process yet) and
// every game has ended.
std::vector<std::string> GameRuns(const std::string& folder, size_t expected);
