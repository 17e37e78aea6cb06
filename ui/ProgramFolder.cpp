#include "ui/ProgramFolder.h"

#include <windows.h>

std::wstring ProgramFolder() {
  // The platform cuts the name to the buffer and says so only by filling
  // it: grow it until the name fits.
  std::wstring path(MAX_PATH, L'\0');
  DWORD length = 0;
  while ((length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()))) >= path.size()) {
    path.resize(path.size() * 2);
  }
  path.resize(length);
  return path.substr(0, path.rfind(L'\\') + 1);
}
