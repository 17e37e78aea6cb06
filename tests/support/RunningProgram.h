// A Windows program started by a test, ended when the test is done with it.
#pragma once

#include <windows.h>

#include <string>

// Turns a Linux path passed in by CTest into one Windows can start (Wine
// maps the root to drive Z:).
std::string WindowsPath(std::string path);

class RunningProgram {
 public:
  explicit RunningProgram(const std::string& commandLine, const std::string& workingFolder = "");
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  bool Started() const { return process_ != nullptr; }
  // The first visible top-level window of this process with this caption,
  // waiting up to `timeoutMs` for it; nullptr when none came.
  HWND WaitForWindow(const std::string& caption, DWORD timeoutMs) const;
  // The exit code, waiting up to `timeoutMs`; STILL_ACTIVE if it did not end.
  DWORD WaitForExit(DWORD timeoutMs) const;
  DWORD ProcessId() const { return processId_; }

 private:
  HANDLE process_ = nullptr;
  DWORD processId_ = 0;
};
