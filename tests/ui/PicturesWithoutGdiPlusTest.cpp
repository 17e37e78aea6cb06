// The pictures when GDI+ cannot be used: no picture kind for PNG, empty
// pictures, and no error anywhere.
#include <gtest/gtest.h>

#include <typeinfo>

#include "base/Stream.h"
#include "ui/FileFormatsList.h"
#include "ui/Picture.h"
#include "ui/PictureModules.h"
#include "ui/StoredPictures.h"
#include "ui/dxGDIPlusAPI.h"
#include "ui/dxPNGImage.h"

namespace {

bool AnySlotBound() {
  bool bound = false;
// True if even one slot is bound. Once GDI+ has failed to load, every slot must be null.
#define ANY_SLOT(name) bound = bound || GdiPlus.name != nullptr;
  DX_GDIPLUS_ENTRY_POINTS(ANY_SLOT)
#undef ANY_SLOT
  return bound;
}

TEST(WithoutGdiPlus, PicturesStayEmptyWithoutAnError) {
  struct Row {
    const char* name;
    const char* library;
  };
  for (const Row& row : {Row{"library missing", "kestrane-missing-gdiplus.dll"},
                         Row{"library without the entry points", "kernel32.dll"}}) {
    SCOPED_TRACE(row.name);
    TPictureModules modules(row.library);
    EXPECT_FALSE(GdiPlusAvailable());
    EXPECT_FALSE(AnySlotBound());
    EXPECT_EQ(GetFileFormats().FindClassName("TdxPNGImage"), nullptr);
    // Without GDI+ no PNG kind is registered, so the registry ends at the bitmap entry.
    EXPECT_EQ(GetFileFormats().Entries().back().extension, "bmp");
    EXPECT_EQ(typeid(*dxGpImageClass()), typeid(TdxGPNullImage));

    for (const char* picture : {"Image1", "Image2", "Image3"}) {
      SCOPED_TRACE(picture);
      TPicture holder;
      int changes = 0;
      holder.OnChange = [&] { ++changes; };
      TMemoryStream stored(StoredPictureData(picture));
      EXPECT_NO_THROW(holder.ReadData(stored));
      EXPECT_EQ(holder.Graphic(), nullptr);
      EXPECT_EQ(holder.Width(), 0);
      EXPECT_EQ(holder.Height(), 0);
      // Reading fails quietly to an empty holder, but still notifies exactly once.
      EXPECT_EQ(changes, 1);
    }
  }
}

}  // namespace
