#include "ui/dxGDIPlusAPI.h"

#include <memory>
#include <type_traits>
#include <vector>

#include "base/Exception.h"
#include "base/Text.h"
#include "ui/UnitsLoader.h"

TdxGdiPlusEntryPoints GdiPlus;

namespace {

// The failure names a fixed source position so that its text is the same in
// every build.
constexpr char kFailureSource[] = "dxGDIPlusAPI.cpp";
constexpr int kFailureLine = 1010;

struct LibraryDeleter {
  void operator()(HMODULE library) const { FreeLibrary(library); }
};
using LibraryHandle = std::unique_ptr<std::remove_pointer_t<HMODULE>, LibraryDeleter>;

std::string libraryName = "gdiplus.dll";
LibraryHandle library;
bool available = false;
ULONG_PTR startupToken = 0;
// The notification hook hands out its own token for the unhook.
ULONG_PTR hookToken = 0;
Gdiplus::GdiplusStartupOutput startupOutput;
CLSID pngEncoder{};

LibraryHandle LoadQuietly(const std::string& name) {
  // No system message box about a file that cannot be opened.
  UINT previous = SetErrorMode(SEM_NOOPENFILEERRORBOX);
  HMODULE handle = LoadLibraryA(name.c_str());
  SetErrorMode(previous);
  return LibraryHandle(handle);
}

template <typename Function>
bool Bind(HMODULE module, const char* name, Function*& slot) {
  // Through the generic function type, which converts to any other without a warning.
  slot = reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
  return slot != nullptr;
}

// Fills the slots in list order and stops at the first missing entry point.
bool BindEntryPoints(HMODULE module) {
#define DX_GDIPLUS_BIND(name) \
  if (!Bind(module, #name, GdiPlus.name)) return false;
  DX_GDIPLUS_ENTRY_POINTS(DX_GDIPLUS_BIND)
#undef DX_GDIPLUS_BIND
  return true;
}

void Unbind() {
  GdiPlus = {};
  startupOutput = {};
  library.reset();
}

void MarkNotAvailable() { available = false; }

}  // namespace

void SetGdiPlusLibraryName(std::string name) { libraryName = std::move(name); }

void CheckGdiPlus() {
  if (available) return;
  library = LoadQuietly(libraryName);
  if (!library) return;
  if (BindEntryPoints(library.get())) {
    // Version 1, no debug callback, no background thread (so the program
    // calls the notification hook itself), external codecs allowed.
    Gdiplus::GdiplusStartupInput input(nullptr, TRUE, FALSE);
    if (GdiPlus.GdiplusStartup(&startupToken, &input, &startupOutput) == Gdiplus::Ok) {
      if (startupOutput.NotificationHook != nullptr && startupOutput.NotificationHook(&hookToken) == Gdiplus::Ok) {
        available = true;
        return;
      }
      GdiPlus.GdiplusShutdown(startupToken);
    }
  }
  Unbind();
}

bool GdiPlusAvailable() { return available; }

void ShutdownGdiPlus() {
  if (available) {
    startupOutput.NotificationUnhook(hookToken);
    GdiPlus.GdiplusShutdown(startupToken);
  }
  available = false;
  pngEncoder = {};
  Unbind();
}

void FindPngEncoder() {
  if (pngEncoder != CLSID{} || GdiPlus.GdipGetImageEncodersSize == nullptr) return;
  UINT count = 0;
  UINT size = 0;
  if (GdiPlus.GdipGetImageEncodersSize(&count, &size) != Gdiplus::Ok || size == 0) return;
  // The table is followed by the texts it points to; whole entries keep it aligned.
  std::vector<Gdiplus::ImageCodecInfo> table(size / sizeof(Gdiplus::ImageCodecInfo) + 1);
  if (count > size / sizeof(Gdiplus::ImageCodecInfo) ||
      GdiPlus.GdipGetImageEncoders(count, size, table.data()) != Gdiplus::Ok) {
    return;
  }
  for (UINT i = 0; i < count; ++i) {
    if (table[i].MimeType != nullptr && _wcsicmp(table[i].MimeType, L"image/png") == 0) {
      pngEncoder = table[i].Clsid;
      return;
    }
  }
}

const CLSID& PngEncoderClassId() { return pngEncoder; }

void RaiseGdiPlusFailure() {
  throw EAssertionFailed(Format("%s (%s, line %d)", "Invalid operation in GDI+", kFailureSource, kFailureLine));
}

void dxGDIPlusAPIInitialize() { dxUnitsLoader().AddUnit(MarkNotAvailable, ShutdownGdiPlus); }

void dxGDIPlusAPIFinalize() { DestroyUnitsLoader(); }
