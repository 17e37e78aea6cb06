// GDI+ bound at run time. "gdiplus.dll" is loaded when the picture module
// starts; the program uses GDI+ only when the library, every entry point
// below and its start-up are all there. Without it the pictures stay empty.
#pragma once

#include <windows.h>

// GDI+'s declarations need the COM types, which the lean <windows.h> leaves out.
#include <objidl.h>

#include <gdiplus.h>

#include <memory>
#include <string>

// Every entry point the binding resolves; one missing means GDI+ is not
// available, whether the program calls it or not.
#define DX_GDIPLUS_ENTRY_POINTS(X)   \
  X(GdipAlloc)                       \
  X(GdipFree)                        \
  X(GdiplusStartup)                  \
  X(GdiplusShutdown)                 \
  X(GdipCloneBrush)                  \
  X(GdipDeleteBrush)                 \
  X(GdipGetBrushType)                \
  X(GdipCreateSolidFill)             \
  X(GdipSetSolidFillColor)           \
  X(GdipGetSolidFillColor)           \
  X(GdipCreateLineBrushFromRectI)    \
  X(GdipGetLineRectI)                \
  X(GdipSetLineColors)               \
  X(GdipGetLineColors)               \
  X(GdipSetLineWrapMode)             \
  X(GdipGetLineWrapMode)             \
  X(GdipCreateHatchBrush)            \
  X(GdipGetHatchStyle)               \
  X(GdipGetHatchForegroundColor)     \
  X(GdipGetHatchBackgroundColor)     \
  X(GdipCreatePen1)                  \
  X(GdipCreatePen2)                  \
  X(GdipClonePen)                    \
  X(GdipDeletePen)                   \
  X(GdipGetPenFillType)              \
  X(GdipSetPenBrushFill)             \
  X(GdipGetPenBrushFill)             \
  X(GdipSetPenColor)                 \
  X(GdipGetPenColor)                 \
  X(GdipSetPenMode)                  \
  X(GdipGetPenMode)                  \
  X(GdipSetPenWidth)                 \
  X(GdipGetPenWidth)                 \
  X(GdipCreateFromHDC)               \
  X(GdipDeleteGraphics)              \
  X(GdipGetDC)                       \
  X(GdipReleaseDC)                   \
  X(GdipGraphicsClear)               \
  X(GdipDrawLineI)                   \
  X(GdipFillRectangleI)              \
  X(GdipDrawArcI)                    \
  X(GdipDrawBezierI)                 \
  X(GdipDrawRectangleI)              \
  X(GdipDrawEllipseI)                \
  X(GdipDrawPieI)                    \
  X(GdipDrawPolygonI)                \
  X(GdipDrawCurve2I)                 \
  X(GdipDrawClosedCurve2I)           \
  X(GdipFillPolygonI)                \
  X(GdipFillEllipseI)                \
  X(GdipFillPieI)                    \
  X(GdipFillClosedCurveI)            \
  X(GdipLoadImageFromStream)         \
  X(GdipCreateHBITMAPFromBitmap)     \
  X(GdipCreateBitmapFromFile)        \
  X(GdipCreateBitmapFromStream)      \
  X(GdipCreateBitmapFromStreamICM)   \
  X(GdipLoadImageFromFile)           \
  X(GdipGetImageDimension)           \
  X(GdipDrawImageRectI)              \
  X(GdipDisposeImage)                \
  X(GdipGetImageEncodersSize)        \
  X(GdipGetImageEncoders)            \
  X(GdipGetEncoderParameterListSize) \
  X(GdipGetEncoderParameterList)     \
  X(GdipCreateBitmapFromGdiDib)      \
  X(GdipCreateBitmapFromScan0)       \
  X(GdipBitmapLockBits)              \
  X(GdipBitmapUnlockBits)            \
  X(GdipDrawImageRectRectI)          \
  X(GdipDrawImageRectRect)           \
  X(GdipDrawImagePointRect)          \
  X(GdipCloneImage)                  \
  X(GdipSetInterpolationMode)        \
  X(GdipGetInterpolationMode)        \
  X(GdipCreateCachedBitmap)          \
  X(GdipDeleteCachedBitmap)          \
  X(GdipDrawCachedBitmap)            \
  X(GdipCreateBitmapFromGraphics)    \
  X(GdipGetImageGraphicsContext)     \
  X(GdipGetImageWidth)               \
  X(GdipGetImageHeight)              \
  X(GdipSetCompositingMode)          \
  X(GdipGetCompositingMode)          \
  X(GdipSetCompositingQuality)       \
  X(GdipGetCompositingQuality)       \
  X(GdipSetSmoothingMode)            \
  X(GdipGetSmoothingMode)            \
  X(GdipCloneBitmapAreaI)            \
  X(GdipSaveImageToStream)           \
  X(GdipCreateBitmapFromHBITMAP)

// The real declarations, gathered in one namespace so each slot can take
// its type from them.
namespace dx_gdiplus_declarations {
using namespace Gdiplus;
using namespace Gdiplus::DllExports;
}  // namespace dx_gdiplus_declarations

// One slot per entry point, null while GDI+ is not bound. Tests may replace a
// slot to watch the calls that go through it.
struct TdxGdiPlusEntryPoints {
#define DX_GDIPLUS_SLOT(name) decltype(&dx_gdiplus_declarations::name) name = nullptr;
  DX_GDIPLUS_ENTRY_POINTS(DX_GDIPLUS_SLOT)
#undef DX_GDIPLUS_SLOT
};

extern TdxGdiPlusEntryPoints GdiPlus;

// The library that the start-up loads, "gdiplus.dll" unless changed (tests
// name a missing one to run without GDI+).
void SetGdiPlusLibraryName(std::string name);

// The availability test: loads the library and its entry points and starts
// GDI+, unless it is available already. Never raises; afterwards
// GdiPlusAvailable() tells whether it worked.
void CheckGdiPlus();
bool GdiPlusAvailable();
// Ends GDI+ when it is available and unloads the library; every slot is
// empty afterwards.
void ShutdownGdiPlus();

// Looks up GDI+'s encoder for "image/png" (letter case aside) while none is
// known yet; when GDI+ has none, the class id stays all zero.
void FindPngEncoder();
// All zero while no PNG encoder was found.
const CLSID& PngEncoderClassId();

// Raises EAssertionFailed "Invalid operation in GDI+ (dxGDIPlusAPI.cpp, line 1010)".
[[noreturn]] void RaiseGdiPlusFailure();

// Calls a bound entry point and raises the GDI+ failure unless it reports
// success. An empty slot (GDI+ not available) counts as a failure.
template <typename Function, typename... Args>
void GdipCheck(Function* entryPoint, Args... args) {
  if (entryPoint == nullptr || entryPoint(args...) != Gdiplus::Ok) RaiseGdiPlusFailure();
}

// A COM stream reference, released with the owner.
struct ComReleaser {
  void operator()(IUnknown* object) const { object->Release(); }
};
using ComStream = std::unique_ptr<IStream, ComReleaser>;

// The start and stop of this module in the module list: marks GDI+ not
// available now and shuts it down at the end.
void dxGDIPlusAPIInitialize();
// Destroys the module list, running the finalise procedures still in it.
void dxGDIPlusAPIFinalize();
