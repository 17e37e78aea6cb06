#include "profile/IniFile.h"

#include <windows.h>

#include <algorithm>

#include "base/Exception.h"
#include "base/WideText.h"

namespace {

constexpr DWORD kValueBufferSize = 2048;
// Section and key lists can be long; they are read with a growing buffer.
constexpr DWORD kListBufferStart = 16384;

// Splits the platform's list form: NUL-separated items ending in two NULs.
std::vector<std::string> SplitNulList(const std::vector<wchar_t>& buffer, DWORD length) {
  std::vector<std::string> items;
  const wchar_t* item = buffer.data();
  const wchar_t* end = buffer.data() + length;
  while (item < end && *item != L'\0') {
    const std::wstring text(item);
    item += text.size() + 1;
    items.push_back(Narrow(text));
  }
  return items;
}

// Reads a NUL-separated list, growing the buffer while the platform reports
// that it filled it (its return value is then size - 2).
template <typename Reader>
std::vector<std::string> ReadNulList(Reader read) {
  for (DWORD size = kListBufferStart;; size *= 2) {
    std::vector<wchar_t> buffer(size);
    const DWORD length = read(buffer.data(), size);
    if (length + 2 < size) return SplitNulList(buffer, length);
  }
}

// The platform's sentence for an error code, in the user's language.
std::wstring SystemMessage(DWORD code) {
  wchar_t* text = nullptr;
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message(text ? text : L"", length);
  LocalFree(text);
  while (!message.empty() && message.back() <= L' ') message.pop_back();
  return message.empty() ? L"Error " + std::to_wstring(code) + L"." : message;
}

// The write error for the platform's last error: what failed, why, and what
// the player can do, a line each.
[[noreturn]] void RaiseWriteError(const std::wstring& fileName) {
  const DWORD code = GetLastError();
  const std::wstring message =
      L"Unable to write to " + fileName + L".\n" + SystemMessage(code) +
      L"\nMake the game's folder writable for your account, or install the game in a folder where you can write.";
  throw Exception(Narrow(message), message);
}

}  // namespace

// The wide calls take the file name whole; section, key and values go
// through the system's code page both ways, as the ANSI calls take them, so
// the file's bytes are the same.
std::string TIniFile::ReadProfileText(const std::string& section, const std::string& key, const std::string& fallback) {
  wchar_t buffer[kValueBufferSize];
  const DWORD length = GetPrivateProfileStringW(Widen(section).c_str(), Widen(key).c_str(), Widen(fallback).c_str(),
                                                buffer, kValueBufferSize, FileName.c_str());
  std::string value = Narrow(std::wstring_view(buffer, length));
  // A double-byte code page may need more bytes than there were characters.
  value.resize(std::min<size_t>(value.size(), kValueBufferSize - 1));
  return value;
}

void TIniFile::WriteProfileText(const std::string& section, const std::string& key, const std::string& value) {
  if (!WritePrivateProfileStringW(Widen(section).c_str(), Widen(key).c_str(), Widen(value).c_str(), FileName.c_str())) {
    RaiseWriteError(FileName);
  }
}

std::vector<std::string> TIniFile::ReadSection(const std::string& section) {
  return ReadNulList([&](wchar_t* buffer, DWORD size) {
    return GetPrivateProfileStringW(Widen(section).c_str(), nullptr, L"", buffer, size, FileName.c_str());
  });
}

std::vector<std::string> TIniFile::ReadSections() {
  return ReadNulList([&](wchar_t* buffer, DWORD size) {
    return GetPrivateProfileStringW(nullptr, nullptr, L"", buffer, size, FileName.c_str());
  });
}

std::vector<std::string> TIniFile::ReadSectionValues(const std::string& section) {
  std::vector<std::string> pairs;
  for (const std::string& key : ReadSection(section)) pairs.push_back(key + "=" + ReadProfileText(section, key, ""));
  return pairs;
}

void TIniFile::EraseSection(const std::string& section) {
  if (!WritePrivateProfileStringW(Widen(section).c_str(), nullptr, nullptr, FileName.c_str())) {
    RaiseWriteError(FileName);
  }
}

void TIniFile::DeleteKey(const std::string& section, const std::string& key) {
  WritePrivateProfileStringW(Widen(section).c_str(), Widen(key).c_str(), nullptr, FileName.c_str());
}

// Asks the platform to write any cached profile data to disk.
void TIniFile::UpdateFile() { WritePrivateProfileStringW(nullptr, nullptr, nullptr, FileName.c_str()); }
