// The start and stop of the picture modules in their fixed order: the GDI+
// binding first, then the PNG picture kind; they finish in reverse. The
// program creates this before any window and destroys it after the last one,
// so every decoded image is gone before GDI+ shuts down.
#pragma once

#include <string>

class TPictureModules {
 public:
  // `gdiPlusLibrary` is the library the GDI+ start-up loads; tests name a
  // missing one to run without GDI+.
  explicit TPictureModules(std::string gdiPlusLibrary = "gdiplus.dll");
  ~TPictureModules();
  TPictureModules(const TPictureModules&) = delete;
  TPictureModules& operator=(const TPictureModules&) = delete;
};
