#include "launcher/FolderInstance.h"

#include <string>

#include "base/Exception.h"

namespace {

// How long a later launcher waits for the first one's window, which appears
// once its settings are read, and then for the window to answer.
constexpr DWORD kWaitForFirstMs = 30000;
constexpr UINT kAnswerTimeoutMs = 10000;

// The name of the folder's objects: the program's folder from its wide path
// (folder names need not fit the ANSI code page), in upper case as the file
// system compares names, with the separators that object names cannot hold
// replaced.
std::wstring FolderObjectName(const wchar_t* kind) {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) throw Exception("Cannot find the launcher's folder");
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  path.erase(path.rfind(L'\\') + 1);
  CharUpperBuffW(path.data(), static_cast<DWORD>(path.size()));
  for (wchar_t& c : path) {
    if (c == L'\\') c = L'/';
  }
  return std::wstring(L"Local\\KestraneLauncher ") + kind + L" " + path;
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
