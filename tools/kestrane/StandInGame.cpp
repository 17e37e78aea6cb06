// A stand-in for the game, kestrane.exe, so that Launch can be seen and tested
// without the real game. It reads media\settings.ini the way the game does,
// through the private-profile functions, and appends what it read to
// kestrane-report.txt beside itself, in UTF-8 (its folder's name may not fit
// the system's code page). Run by hand it also shows the report in a window;
// with KESTRANE_STANDIN_QUIET set it only writes the report.
#include <windows.h>

#include <cstdio>
#include <string>

#include "base/WideText.h"
#include "ui/ProgramFolder.h"

namespace {

const char* const kControlKeys[] = {"KEYUP",    "KEYDOWN",  "KEYREVERSE", "KEYFIRE",  "KEYTHRUST",
                                    "KEYHYPER", "KEYSMART", "KEYCREDIT",  "KEYPAUSE", "KEY1P"};
const char* const kConfigKeys[] = {"CABMODE",   "WORLDHIGHSCORES", "TITLELOOPS", "ALLOWPAUSE",      "SKIPHI",
                                   "SHOWMOUSE", "VBLANK",          "USEP1",      "AUTOVERSIONCHECK"};

std::string ReadSection(const std::wstring& file, const char* section, const char* const* keys, size_t count) {
  std::string text = std::string("[") + section + "]\r\n";
  for (size_t i = 0; i < count; ++i) {
    wchar_t value[2048];
    GetPrivateProfileStringW(Widen(section).c_str(), Widen(keys[i]).c_str(), L"(missing)", value, std::size(value),
                             file.c_str());
    text += std::string(keys[i]) + "=" + Narrow(value, CP_UTF8) + "\r\n";
  }
  return text;
}

std::string WorkingFolder() {
  std::wstring folder(GetCurrentDirectoryW(0, nullptr), L'\0');
  folder.resize(GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data()));
  return Narrow(folder, CP_UTF8);
}

std::string BuildReport(const std::wstring& folder) {
  const std::wstring settings = folder + L"media\\settings.ini";
  std::string report = "run " + std::to_string(GetCurrentProcessId()) + "\r\n";
  report += "command line: " + Narrow(GetCommandLineW(), CP_UTF8) + "\r\n";
  report += "working folder: " + WorkingFolder() + "\r\n";
  report += ReadSection(settings, "control", kControlKeys, std::size(kControlKeys));
  report += ReadSection(settings, "config", kConfigKeys, std::size(kConfigKeys));
  return report + "\r\n";
}

void AppendReport(const std::wstring& path, const std::string& report) {
  // Games started together append side by side: each report is one write
  // at the end of the file.
  HANDLE file = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, report.data(), static_cast<DWORD>(report.size()), &written, nullptr);
  CloseHandle(file);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SIZE) {
    MoveWindow(GetWindow(window, GW_CHILD), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
  } else if (message == WM_DESTROY) {
    PostQuitMessage(0);
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void ShowReport(const std::string& report) {
  WNDCLASSW windowClass = {};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.lpszClassName = L"KestraneStandIn";
  RegisterClassW(&windowClass);
  HWND window =
      CreateWindowExW(0, windowClass.lpszClassName, L"Kestrane (stand-in game)", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                      CW_USEDEFAULT, 520, 520, nullptr, nullptr, windowClass.hInstance, nullptr);
  CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", Widen(report, CP_UTF8).c_str(),
                  WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY, 0, 0, 0, 0, window, nullptr,
                  windowClass.hInstance, nullptr);
  ShowWindow(window, SW_SHOWNORMAL);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  const std::wstring folder = ProgramFolder();
  const std::string report = BuildReport(folder);
  AppendReport(folder + L"kestrane-report.txt", report);
  if (GetEnvironmentVariableA("KESTRANE_STANDIN_QUIET", nullptr, 0) == 0) ShowReport(report);
  return 0;
}
