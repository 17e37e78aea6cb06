/*
 * Starts a process with CreateProcessA and keeps only its process handle and id, which
 * WaitForWindow and WaitForExit use. If the process is still running at destruction, it is
 * terminated. WindowsPath maps absolute Unix paths onto drive Z: ("/tmp/a.exe" becomes
 * "Z:\tmp\a.exe").
 */
#include "tests/support/RunningProgram.h"

#include <vector>

std::string WindowsPath(std::string path) {
  // Relative paths and paths already in Windows form are returned unchanged.
  if (path.empty() || path[0] != '/') return path;
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return "Z:" + path;
}

RunningProgram::RunningProgram(const std::string& commandLine, const std::string& workingFolder) {
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info = {};
  // CreateProcessA may change the command line it is given, so it gets a writable, terminated
  // copy.
  std::vector<char> command(commandLine.begin(), commandLine.end());
  command.push_back('\0');
  if (CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                     workingFolder.empty() ? nullptr : workingFolder.c_str(), &startup, &info)) {
    CloseHandle(info.hThread);
    process_ = info.hProcess;
    processId_ = info.dwProcessId;
  }
}

RunningProgram::~RunningProgram() {
  if (!process_) return;
  // Exit code 99 marks a forced end. The wait gives the process time to end before its handle is
  // closed.
  if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) {
    TerminateProcess(process_, 99);
    WaitForSingleObject(process_, 10000);
  }
  CloseHandle(process_);
}

HWND RunningProgram::WaitForWindow(const std::string& caption, DWORD timeoutMs) const {
  const DWORD start = GetTickCount();
  WaitForInputIdle(process_, timeoutMs);
  // A window may appear after the first idle moment; look again in short
  // steps until the deadline.
  for (;;) {
    HWND window = nullptr;
    while ((window = FindWindowExA(nullptr, window, nullptr, caption.c_str())) != nullptr) {
      DWORD owner = 0;
      GetWindowThreadProcessId(window, &owner);
      if (owner == processId_ && IsWindowVisible(window)) return window;
    }
    // Gives up at the deadline or as soon as the process has ended; otherwise the 50 ms wait
    // spaces out the searches.
    if (GetTickCount() - start > timeoutMs || WaitForSingleObject(process_, 50) != WAIT_TIMEOUT) return nullptr;
  }
}

DWORD RunningProgram::WaitForExit(DWORD timeoutMs) const {
  WaitForSingleObject(process_, timeoutMs);
  // If the wait timed out, GetExitCodeProcess reports STILL_ACTIVE and that value is returned.
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(process_, &code);
  return code;
}
