#include "profile/IniFile.h"

#include <windows.h>

#include "base/Exception.h"
#include "base/Text.h"

namespace {

constexpr DWORD kValueBufferSize = 2048;
// Section and key lists can be long; they are read with a growing buffer.
constexpr DWORD kListBufferStart = 16384;

// Splits the platform's list form: NUL-separated items ending in two NULs.
std::vector<std::string> SplitNulList(const std::vector<char>& buffer, DWORD length) {
  std::vector<std::string> items;
  const char* item = buffer.data();
  const char* end = buffer.data() + length;
  while (item < end && *item != '\0') {
    std::string text(item);
    item += text.size() + 1;
    items.push_back(std::move(text));
  }
  return items;
}

// Reads a NUL-separated list, growing the buffer while the platform reports
// that it filled it (its return value is then size - 2).
template <typename Reader>
std::vector<std::string> ReadNulList(Reader read) {
  for (DWORD size = kListBufferStart;; size *= 2) {
    std::vector<char> buffer(size);
    const DWORD length = read(buffer.data(), size);
    if (length + 2 < size) return SplitNulList(buffer, length);
  }
}

}  // namespace

std::string TIniFile::ReadProfileText(const std::string& section, const std::string& key, const std::string& fallback) {
  char buffer[kValueBufferSize];
  const DWORD length = GetPrivateProfileStringA(section.c_str(), key.c_str(), fallback.c_str(), buffer,
                                                kValueBufferSize, FileName.c_str());
  return std::string(buffer, length);
}

void TIniFile::WriteProfileText(const std::string& section, const std::string& key, const std::string& value) {
  if (!WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), FileName.c_str())) {
    throw Exception(Format("Unable to write to %s", FileName.c_str()));
  }
}

std::vector<std::string> TIniFile::ReadSection(const std::string& section) {
  return ReadNulList([&](char* buffer, DWORD size) {
    return GetPrivateProfileStringA(section.c_str(), nullptr, "", buffer, size, FileName.c_str());
  });
}

std::vector<std::string> TIniFile::ReadSections() {
  return ReadNulList([&](char* buffer, DWORD size) {
    return GetPrivateProfileStringA(nullptr, nullptr, "", buffer, size, FileName.c_str());
  });
}

std::vector<std::string> TIniFile::ReadSectionValues(const std::string& section) {
  std::vector<std::string> pairs;
  for (const std::string& key : ReadSection(section)) pairs.push_back(key + "=" + ReadProfileText(section, key, ""));
  return pairs;
}

void TIniFile::EraseSection(const std::string& section) {
  if (!WritePrivateProfileStringA(section.c_str(), nullptr, nullptr, FileName.c_str())) {
    throw Exception(Format("Unable to write to %s", FileName.c_str()));
  }
}

void TIniFile::DeleteKey(const std::string& section, const std::string& key) {
  WritePrivateProfileStringA(section.c_str(), key.c_str(), nullptr, FileName.c_str());
}

// Asks the platform to write any cached profile data to disk.
void TIniFile::UpdateFile() { WritePrivateProfileStringA(nullptr, nullptr, nullptr, FileName.c_str()); }
