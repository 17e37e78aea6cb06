/*
 * Starts the GDI+ binding with the chosen library and then the picture classes; the destructor
 * stops them in reverse order.
 */
#include "ui/PictureModules.h"

#include "ui/dxGDIPlusAPI.h"
#include "ui/dxPNGImage.h"

TPictureModules::TPictureModules(std::string gdiPlusLibrary) {
  SetGdiPlusLibraryName(std::move(gdiPlusLibrary));
  dxGDIPlusAPIInitialize();
  dxGDIPlusClassesInitialize();
}

TPictureModules::~TPictureModules() {
  dxGDIPlusClassesFinalize();
  dxGDIPlusAPIFinalize();
}
