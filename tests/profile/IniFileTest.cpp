// The store against real files through the platform's private-profile
// functions.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <sstream>

#include "base/Exception.h"
#include "profile/IniFile.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

void WriteFile(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

class IniFileTest : public testing::Test {
 protected:
  void SetUp() override {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    folder_ = std::string(temp) + "kestrane-ini-" + std::to_string(GetCurrentProcessId()) + "\\";
    CreateDirectoryA(folder_.c_str(), nullptr);
    path_ = folder_ + "settings.ini";
  }
  void TearDown() override {
    DeleteFileA(path_.c_str());
    RemoveDirectoryA(folder_.c_str());
  }

  std::string folder_;
  std::string path_;
};

TEST_F(IniFileTest, MissingFileSectionAndKeyGiveTheDefaults) {
  TIniFile missingFile(path_);
  EXPECT_EQ(missingFile.ReadProfileText("control", "KEYUP", "83"), "83");
  EXPECT_EQ(missingFile.ReadProfileInt("config", "TITLELOOPS", 7), 7);
  EXPECT_TRUE(missingFile.ReadProfileFlag("config", "VBLANK", true));
  EXPECT_EQ(GetFileAttributesA(path_.c_str()), INVALID_FILE_ATTRIBUTES) << "a read created the file";

  WriteFile(path_, "[control]\r\nKEYUP=65\r\n");
  TIniFile store(path_);
  EXPECT_EQ(store.ReadProfileText("control", "KEYDOWN", "88"), "88");
  EXPECT_EQ(store.ReadProfileText("config", "KEYUP", "83"), "83");
  EXPECT_EQ(store.ReadProfileText("control", "KEYUP", "83"), "65");
  EXPECT_EQ(store.ReadProfileText("control", "KEYDOWN", ""), "");
}

TEST_F(IniFileTest, LongValueReadsBackAsItsFirst2047Characters) {
  std::string value(3000, 'k');
  for (size_t i = 0; i < value.size(); ++i) value[i] = static_cast<char>('a' + i % 26);
  WriteFile(path_, "[control]\r\nKEYUP=" + value + "\r\n");
  TIniFile store(path_);
  EXPECT_EQ(store.ReadProfileText("control", "KEYUP", ""), value.substr(0, 2047));
}

TEST_F(IniFileTest, FreshFileListsSectionsAndKeysInFirstWrittenOrder) {
  TIniFile store(path_);
  store.WriteProfileText("control", "KEYUP", "83");
  store.WriteProfileText("control", "KEYDOWN", "");
  store.WriteProfileFlag("config", "CABMODE", false);
  store.WriteProfileInt("config", "TITLELOOPS", -1);
  store.WriteProfileText("control", "KEYUP", "65");
  EXPECT_EQ(ReadFile(path_), "[control]\r\nKEYUP=65\r\nKEYDOWN=\r\n[config]\r\nCABMODE=0\r\nTITLELOOPS=-1\r\n");
  EXPECT_EQ(store.ReadProfileText("control", "KEYDOWN", "88"), "") << "an empty value deleted the key";
  EXPECT_EQ(store.ReadSections(), (std::vector<std::string>{"control", "config"}));
  EXPECT_EQ(store.ReadSection("config"), (std::vector<std::string>{"CABMODE", "TITLELOOPS"}));
}

TEST_F(IniFileTest, StoreInAMissingFolderReadsDefaultsAndFailsItsFirstWrite) {
  const std::string path = folder_ + "no such folder\\media\\settings.ini";
  TIniFile store(path);
  EXPECT_EQ(store.FileName, path);
  EXPECT_EQ(store.ReadProfileInt("config", "TITLELOOPS", 0), 0);
  try {
    store.WriteProfileFlag("config", "CABMODE", true);
    FAIL() << "the write did not fail";
  } catch (const Exception& error) {
    EXPECT_EQ(std::string(error.what()), "Unable to write to " + path);
    EXPECT_EQ(ExceptionClassName(error), "Exception");
  }
}

void ExpectWriteFails(const std::string& path) {
  TIniFile store(path);
  try {
    store.WriteProfileText("config", "CABMODE", "0");
    ADD_FAILURE() << "the write did not fail";
  } catch (const Exception& error) {
    EXPECT_EQ(std::string(error.what()), "Unable to write to " + path);
  }
}

// A file that cannot be written: held open without sharing (a read-only file
// would not do, as root may write it under Wine).
TEST_F(IniFileTest, FileHeldOpenByAnotherProgramFailsTheWriteAndStaysUnchanged) {
  const std::string content = "[config]\r\nCABMODE=1\r\n";
  WriteFile(path_, content);
  HANDLE held = CreateFileA(path_.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  ExpectWriteFails(path_);
  CloseHandle(held);
  EXPECT_EQ(ReadFile(path_), content);
}

TEST_F(IniFileTest, ChangeByAnotherWriterIsSeenByTheNextRead) {
  TIniFile store(path_);
  store.WriteProfileText("control", "KEYFIRE", "13");
  EXPECT_EQ(store.ReadProfileText("control", "KEYFIRE", ""), "13");
  WriteFile(path_, "[control]\r\nKEYFIRE=17\r\n");
  EXPECT_EQ(store.ReadProfileText("control", "KEYFIRE", ""), "17");
  EXPECT_EQ(store.ReadProfileInt("control", "KEYFIRE", 0), 17);
}

}  // namespace
