// Creating the main window when the banner's stored picture cannot be
// decoded: the failure leaves the creation as a read error naming the
// control and the property. This program's resources carry the damaged
// banner (DamagedPictures.rc).
#include <gtest/gtest.h>

#include "base/Exception.h"
#include "launcher/Unit1.h"
#include "ui/Application.h"
#include "ui/PictureModules.h"
#include "ui/dxGDIPlusAPI.h"

namespace {

TEST(DamagedPicture, CreatingTheWindowRaisesTheReadError) {
  TPictureModules modules;
  ASSERT_TRUE(GdiPlusAvailable());
  TApplication application;
  try {
    application.CreateForm(Form1);
    FAIL() << "the window was created";
  } catch (const EReadError& error) {
    EXPECT_STREQ(error.what(),
                 "Error reading Image1.Picture.Data: Invalid operation in GDI+ (dxGDIPlusAPI.cpp, line 1010)");
  }
}

}  // namespace
