#include "launcher/FolderInstance.h"

#include <cstdint>
#include <string>

#include "base/Exception.h"
#include "ui/ProgramFolder.h"

namespace {

// How long a later launcher waits for the first one's window, which appears
// once its settings are read, and then for the window to answer.
constexpr DWORD kWaitForFirstMs = 30000;
constexpr UINT kAnswerTimeoutMs = 10000;

// The name of the folder's objects: the program's folder from its wide path
// (folder names need not fit the ANSI code page), in upper case as the file
// system compares names. Object names are limited to MAX_PATH characters
// while folders are not, so the name carries a 64-bit FNV-1a hash of the
// folder rather than the folder itself.
std::wstring FolderObjectName(const wchar_t* kind) {
  std::wstring folder = ProgramFolder();
  CharUpperBuffW(folder.data(), static_cast<DWORD>(folder.size()));
  uint64_t hash = 0xCBF29CE484222325ull;
  for (const wchar_t c : folder) {
    hash = (hash ^ static_cast<uint16_t>(c)) * 0x100000001B3ull;
  }
  std::wstring name = std::wstring(L"Local\\KestraneLauncher ") + kind + L" ";
  for (int shift = 60; shift >= 0; shift -= 4) name += L"0123456789ABCDEF"[(hash >> shift) & 0xF];
  return name;
}

}  // namespace

TFolderInstance::TFolderInstance() {
  published_ = KernelHandle(CreateEventW(nullptr, TRUE, FALSE, FolderObjectName(L"Published").c_str()));
  mapping_ = KernelHandle(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(DWORD),
                                             FolderObjectName(L"Window").c_str()));
  if (!mapping_ || !published_) throw Exception("Cannot claim the launcher's folder");
  first_ = GetLastError() != ERROR_ALREADY_EXISTS;
  window_ = MappedView(static_cast<DWORD*>(MapViewOfFile(mapping_.Get(), FILE_MAP_WRITE, 0, 0, sizeof(DWORD))));
  if (!window_) throw Exception("Cannot claim the launcher's folder");
}

void TFolderInstance::Publish(HWND window) {
  // Window handles are 32-bit values in every process.
  InterlockedExchange(reinterpret_cast<volatile LONG*>(window_.Get()), static_cast<LONG>(HandleToLong(window)));
  SetEvent(published_.Get());
}

void TFolderInstance::BringFirstForward() const {
  if (WaitForSingleObject(published_.Get(), kWaitForFirstMs) != WAIT_OBJECT_0) return;
  HWND window = static_cast<HWND>(LongToHandle(static_cast<LONG>(*window_.Get())));
  DWORD process = 0;
  if (!GetWindowThreadProcessId(window, &process)) return;
  // The player started this launcher: it may take the foreground, and it
  // lets the first one take it too. The first one comes back if it was
  // minimised; the window it hands the activation to is made the foreground
  // from here as well, which the platform grants to the program the player
  // started last.
  AllowSetForegroundWindow(process);
  DWORD_PTR answer = 0;
  if (SendMessageTimeoutW(window, kBringForwardMessage, 0, 0, SMTO_ABORTIFHUNG, kAnswerTimeoutMs, &answer)) {
    SetForegroundWindow(GetLastActivePopup(window));
  }
}
