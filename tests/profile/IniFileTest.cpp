// The store against real files through the platform's private-profile
// functions.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <sstream>

#include "base/Exception.h"
#include "base/WideText.h"
#include "profile/IniFile.h"

namespace {

// Reads the whole file in binary mode, so tests compare its exact bytes, including CRLF line ends
// and any byte order mark.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

// Replaces any earlier content with these bytes unchanged, so a test decides exactly what the
// store finds on disk.
void WriteFile(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

// The last line of a write error.
const std::string kWhatToDo =
    "\nMake the game's folder writable for your account, or install the game in a folder where you can write.";

// Each test gets a folder in the temp directory named after the process id, so separate runs of
// the test program do not share files. path_ is only a name until a test or the store creates the
// file.
class IniFileTest : public testing::Test {
 protected:
  void SetUp() override {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    // For example, a temp path "C:\temp\" and process 1234 give "C:\temp\kestrane-ini-1234\". The
    // trailing backslash lets file names be appended directly.
    folder_ = std::string(temp) + "kestrane-ini-" + std::to_string(GetCurrentProcessId()) + "\\";
    CreateDirectoryA(folder_.c_str(), nullptr);
    path_ = folder_ + "settings.ini";
  }
  // Only settings.ini is deleted here. A test that makes other files in the folder deletes them
  // itself, since RemoveDirectoryA fails on a folder that is not empty.
  void TearDown() override {
    DeleteFileA(path_.c_str());
    RemoveDirectoryA(folder_.c_str());
  }

  std::string folder_;
  std::string path_;
};

// The first half checks that reads alone never create the file. The second checks that a missing
// key, a key asked for in the wrong section and an empty default each give the default.
TEST_F(IniFileTest, MissingFileSectionAndKeyGiveTheDefaults) {
  TIniFile missingFile(Widen(path_));
  EXPECT_EQ(missingFile.ReadProfileText("control", "KEYUP", "83"), "83");
  EXPECT_EQ(missingFile.ReadProfileInt("config", "TITLELOOPS", 7), 7);
  EXPECT_TRUE(missingFile.ReadProfileFlag("config", "VBLANK", true));
  EXPECT_EQ(GetFileAttributesA(path_.c_str()), INVALID_FILE_ATTRIBUTES) << "a read created the file";

  WriteFile(path_, "[control]\r\nKEYUP=65\r\n");
  TIniFile store(Widen(path_));
  EXPECT_EQ(store.ReadProfileText("control", "KEYDOWN", "88"), "88");
  EXPECT_EQ(store.ReadProfileText("config", "KEYUP", "83"), "83");
  // Lookup uses section and key together: KEYUP exists only under control, so the read from config
  // above fell back to its default.
  EXPECT_EQ(store.ReadProfileText("control", "KEYUP", "83"), "65");
  EXPECT_EQ(store.ReadProfileText("control", "KEYDOWN", ""), "");
}

// The value cycles a..z, so a cut at any point other than 2047 characters would give a different
// string.
TEST_F(IniFileTest, LongValueReadsBackAsItsFirst2047Characters) {
  std::string value(3000, 'k');
  for (size_t i = 0; i < value.size(); ++i) value[i] = static_cast<char>('a' + i % 26);
  WriteFile(path_, "[control]\r\nKEYUP=" + value + "\r\n");
  TIniFile store(Widen(path_));
  EXPECT_EQ(store.ReadProfileText("control", "KEYUP", ""), value.substr(0, 2047));
}

// Rewriting KEYUP keeps it in its first place. A flag is written as 0 and an int in signed
// decimal, and every line ends in CRLF.
TEST_F(IniFileTest, FreshFileListsSectionsAndKeysInFirstWrittenOrder) {
  TIniFile store(Widen(path_));
  store.WriteProfileText("control", "KEYUP", "83");
  store.WriteProfileText("control", "KEYDOWN", "");
  store.WriteProfileFlag("config", "CABMODE", false);
  store.WriteProfileInt("config", "TITLELOOPS", -1);
  store.WriteProfileText("control", "KEYUP", "65");
  EXPECT_EQ(ReadFile(path_), "[control]\r\nKEYUP=65\r\nKEYDOWN=\r\n[config]\r\nCABMODE=0\r\nTITLELOOPS=-1\r\n");
  // Writing an empty text stores "KEYDOWN=" instead of removing the key, so this read gives "" and
  // not the default.
  EXPECT_EQ(store.ReadProfileText("control", "KEYDOWN", "88"), "") << "an empty value deleted the key";
  EXPECT_EQ(store.ReadSections(), (std::vector<std::string>{"control", "config"}));
  EXPECT_EQ(store.ReadSection("config"), (std::vector<std::string>{"CABMODE", "TITLELOOPS"}));
}

// Building the store and reading from it do not need the folder. The failure appears only on the
// first write, as an Exception whose message holds the path, the platform's reason and kWhatToDo.
TEST_F(IniFileTest, StoreInAMissingFolderReadsDefaultsAndFailsItsFirstWrite) {
  const std::string path = folder_ + "no such folder\\media\\settings.ini";
  TIniFile store(Widen(path));
  // FileName keeps the path exactly as it was given.
  EXPECT_EQ(store.FileName, Widen(path));
  EXPECT_EQ(store.ReadProfileInt("config", "TITLELOOPS", 0), 0);
  try {
    store.WriteProfileFlag("config", "CABMODE", true);
    FAIL() << "the write did not fail";
  } catch (const Exception& error) {
    EXPECT_EQ(std::string(error.what()), "Unable to write to " + path + ".\nPath not found." + kWhatToDo);
    // The thrown object reports the class name Exception itself, not a derived one.
    EXPECT_EQ(ExceptionClassName(error), "Exception");
  }
}

// A file that cannot be written: held open without sharing (a read-only file
// would not do, as root may write it under Wine).
TEST_F(IniFileTest, FileHeldOpenByAnotherProgramFailsTheWriteAndStaysUnchanged) {
  const std::string content = "[config]\r\nCABMODE=1\r\n";
  WriteFile(path_, content);
  // Share mode 0 makes every other open of the file fail with a sharing violation for as long as
  // held stays open.
  HANDLE held = CreateFileA(path_.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  TIniFile store(Widen(path_));
  try {
    store.WriteProfileText("config", "CABMODE", "0");
    ADD_FAILURE() << "the write did not fail";
  } catch (const Exception& error) {
    EXPECT_EQ(std::string(error.what()), "Unable to write to " + path_ + ".\nSharing violation." + kWhatToDo);
  }
  // The handle is closed before the check because ReadFile opens the same file and would be
  // refused while it is held.
  CloseHandle(held);
  EXPECT_EQ(ReadFile(path_), content);
}

// A little-endian UTF-16 file with its byte order mark.
std::string Utf16File(std::wstring_view text) {
  std::string bytes = "\xFF\xFE";
  for (const wchar_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

// The store hands file names to the platform in UTF-16 and everything else
// in the system's code page: the file's bytes are those that the ANSI calls
// give, whatever the file's form, and values read back as they read them.
TEST_F(IniFileTest, ReadsAndWritesTheBytesThatTheAnsiCallsDo) {
  // Each row runs the same steps twice side by side: through the store on path_, and through the
  // ANSI calls on ansiPath, both starting from identical bytes. After every write the two files
  // must be byte-equal.
  struct Row {
    const char* name;
    std::string before;  // empty: no file yet
  };
  const Row rows[] = {
      {"no file", ""},
      {"an ANSI file", "; shipped\n[control]\nKEYUP = caf\xE9\nKEYDOWN=\x81\x9D\xFF\n\n[config]\r\nCABMODE=1\r\n"},
      {"a UTF-16 file", Utf16File(L"[control]\r\nKEYUP=\u00E9\r\n")},
      {"a UTF-8 file", "\xEF\xBB\xBF[control]\r\nKEYUP=caf\xC3\xA9\r\n"},
  };
  const std::string ansiPath = folder_ + "ansi.ini";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Both files are removed at the start of each round, so every row starts from its own content,
    // or from no file.
    DeleteFileA(path_.c_str());
    DeleteFileA(ansiPath.c_str());
    if (!row.before.empty()) {
      WriteFile(path_, row.before);
      WriteFile(ansiPath, row.before);
    }
    TIniFile store(Widen(path_));
    char value[2048] = {};
    const DWORD length = GetPrivateProfileStringA("control", "KEYUP", "", value, sizeof value, ansiPath.c_str());
    // Whatever form the file has, the store must read exactly what GetPrivateProfileStringA
    // returns, length included.
    EXPECT_EQ(store.ReadProfileText("control", "KEYUP", ""), std::string(value, length));
    // Two values with bytes above 0x7F and one plain value. Each is written to an existing
    // section's key and to a key in another section.
    for (const char* written : {"\xE8t\xE9", "\x81\x8D\x8F\x90\x9D", "65"}) {
      store.WriteProfileText("control", "KEYDOWN", written);
      store.WriteProfileText("config", "NEW", written);
      WritePrivateProfileStringA("control", "KEYDOWN", written, ansiPath.c_str());
      WritePrivateProfileStringA("config", "NEW", written, ansiPath.c_str());
      EXPECT_EQ(ReadFile(path_), ReadFile(ansiPath));
      EXPECT_EQ(store.ReadProfileText("control", "KEYDOWN", ""), written);
    }
  }
  DeleteFileA(ansiPath.c_str());
}

// A file rewritten outside the store is read afresh by the next text read and the next integer
// read.
TEST_F(IniFileTest, ChangeByAnotherWriterIsSeenByTheNextRead) {
  TIniFile store(Widen(path_));
  store.WriteProfileText("control", "KEYFIRE", "13");
  EXPECT_EQ(store.ReadProfileText("control", "KEYFIRE", ""), "13");
  WriteFile(path_, "[control]\r\nKEYFIRE=17\r\n");
  EXPECT_EQ(store.ReadProfileText("control", "KEYFIRE", ""), "17");
  EXPECT_EQ(store.ReadProfileInt("control", "KEYFIRE", 0), 17);
}

}  // namespace
