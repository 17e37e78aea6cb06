// The picture holder, the registry of picture kinds and the PNG kind with
// GDI+ present: decoding the stored pictures, copies, saving, and failures.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "base/Exception.h"
#include "base/Stream.h"
#include "tests/ui/PictureTesting.h"
#include "ui/Bitmap.h"
#include "ui/FileFormatsList.h"
#include "ui/Picture.h"
#include "ui/PictureModules.h"
#include "ui/ReadError.h"
#include "ui/StoredPictures.h"
#include "ui/dxPNGImage.h"

namespace {

// Every GDI+ failure in these tests is expected to carry this whole message text.
const std::string kGdiPlusFailure = "Invalid operation in GDI+ (dxGDIPlusAPI.cpp, line 1010)";

// Registered during static initialisation, so the picture modules with GDI+ start before the first
// test and stop after the last. Google Test takes ownership of the environment.
const auto* const environment = testing::AddGlobalTestEnvironment(new PictureModulesEnvironment);

// A holder that counts its change notifications.
struct WatchedPicture {
  WatchedPicture() {
    // Counts every change notification the holder raises, including those caused by changes to its
    // graphic.
    picture.OnChange = [this] { ++changes; };
  }
  void Read(const std::string& stored) {
    // The stored form is a length byte, the class name, then the graphic's own data. It is read
    // from the start of a fresh stream.
    TMemoryStream stream(stored);
    picture.ReadData(stream);
  }
  TPicture picture;
  int changes = 0;
};

TEST(GdiPlusBinding, StartsWithEveryEntryPointAndThePNGEncoder) {
  ASSERT_TRUE(GdiPlusAvailable());
  std::vector<std::string> empty;
  int slots = 0;
#define COUNT_SLOT(name) \
  ++slots;               \
  if (GdiPlus.name == nullptr) empty.push_back(#name);
  // The macro expands once per binding entry point. It counts the slots and collects the names of
  // any unbound ones, so a failure lists them.
  DX_GDIPLUS_ENTRY_POINTS(COUNT_SLOT)
#undef COUNT_SLOT
  EXPECT_EQ(slots, 91);
  EXPECT_EQ(empty, std::vector<std::string>{});
  EXPECT_NE(PngEncoderClassId(), CLSID{});

  // The registry's last entry is its newest registration. TBitmap must still be found by name
  // after PNG was added.
  const TFileFormatsList::Entry& newest = GetFileFormats().Entries().back();
  EXPECT_EQ(newest.extension, "png");
  EXPECT_EQ(newest.graphicClass, &TdxPNGImage::Class);
  EXPECT_EQ(GetFileFormats().FindClassName("TBitmap"), &TBitmap::Class);
}

TEST(StoredPictures, DecodeToTheirSizes) {
  struct Row {
    const char* name;
    int width;
    int height;
  };
  for (const Row& row : {Row{"Image1", 770, 205}, Row{"Image2", 864, 102}, Row{"Image3", 766, 281}}) {
    SCOPED_TRACE(row.name);
    WatchedPicture watched;
    watched.Read(StoredPictureData(row.name));
    ASSERT_NE(watched.picture.Graphic(), nullptr);
    const TGraphic& graphic = *watched.picture.Graphic();
    EXPECT_EQ(typeid(graphic), typeid(TdxPNGImage));
    EXPECT_EQ(watched.picture.Width(), row.width);
    EXPECT_EQ(watched.picture.Height(), row.height);
    EXPECT_FALSE(graphic.Empty());
    EXPECT_TRUE(graphic.Transparent());
    // Each read raises exactly one change notification.
    EXPECT_EQ(watched.changes, 1);
  }
}

TEST(StoredPictures, MissingResourceIsAReadError) {
  try {
    StoredPictureData("Image4");
    FAIL() << "no error";
  } catch (const EReadError& error) {
    EXPECT_STREQ(error.what(), "Resource Image4 not found");
  }
}

TEST(PictureData, ClassNameInAnotherLetterCaseFindsNoClass) {
  WatchedPicture watched;
  watched.Read(StoredPictureData("Image2"));
  // The lookup matches letter case exactly, so the lowercase name finds no kind and the holder
  // ends empty. Both reads notify, which gives 2.
  watched.Read(StoredForm("tdxpngimage", PngOf("Image2")));
  EXPECT_EQ(watched.picture.Graphic(), nullptr);
  EXPECT_EQ(watched.picture.Width(), 0);
  EXPECT_EQ(watched.changes, 2);
}

// A picture kind for the registry tests: reads nothing, counts the bytes.
class FakeKind : public TGraphic {
 public:
  explicit FakeKind(const TGraphicClass& kind) : kind_(kind) {}
  const TGraphicClass& ClassType() const override { return kind_; }
  // Records how many bytes were left when loading began, meaning the graphic's data after the
  // class name.
  void LoadFromStream(TMemoryStream& stream) override { bytesRead = stream.Remaining(); }
  void SaveToStream(TMemoryStream&) const override {}
  void Draw(HDC, const RECT&) const override {}
  int Width() const override { return 1; }
  int Height() const override { return 1; }
  size_t bytesRead = 0;

 private:
  const TGraphicClass& kind_;
};
extern const TGraphicClass kLaterPNGKind;
// The factory refers to the kind being defined, so each FakeKind it makes reports this very kind.
const TGraphicClass kLaterPNGKind{"TdxPNGImage", [] { return std::unique_ptr<TGraphic>(new FakeKind(kLaterPNGKind)); }};
extern const TGraphicClass kOtherKind;
const TGraphicClass kOtherKind{"TOtherKind", [] { return std::unique_ptr<TGraphic>(new FakeKind(kOtherKind)); }};

TEST(PictureData, NewestRegistrationOfAClassNameWins) {
  const std::string png = PngOf("Image2");
  // Added after the PNG kind, so it becomes the newest entry for the same class name. Remove at
  // the end brings back TdxPNGImage for the tests that follow.
  GetFileFormats().Add("later", "A later kind", kLaterPNGKind);
  EXPECT_EQ(GetFileFormats().FindClassName("TdxPNGImage"), &kLaterPNGKind);
  WatchedPicture watched;
  watched.Read(StoredForm("TdxPNGImage", png));
  const auto* later = dynamic_cast<const FakeKind*>(watched.picture.Graphic());
  ASSERT_NE(later, nullptr);
  EXPECT_EQ(&later->ClassType(), &kLaterPNGKind);
  // The later kind received all the PNG bytes, which shows the data went to it and not to the real
  // decoder.
  EXPECT_EQ(later->bytesRead, png.size());

  GetFileFormats().Remove(kLaterPNGKind);
  EXPECT_EQ(GetFileFormats().FindClassName("TdxPNGImage"), &TdxPNGImage::Class);
}

// PNG bytes with one byte changed at `offset` from the start of `chunk`'s data.
std::string Damaged(std::string png, const char* chunk, size_t offset) {
  // find locates the four-letter chunk type, and the +4 skips it to reach the chunk data. XOR with
  // a non-zero value always changes the byte, while the stored checksum stays as it was. The chunk
  // must be present, since find would otherwise give npos.
  png[png.find(chunk) + 4 + offset] ^= 0x5A;
  return png;
}

TEST(PictureData, FailureWhileReadingIsAReadErrorAndKeepsThePicture) {
  const std::string png = PngOf("Image2");
  struct Row {
    const char* name;
    std::string stored;
    std::string message;
  };
  const Row rows[] = {
      {"IDAT data with a wrong checksum", StoredForm("TdxPNGImage", Damaged(png, "IDAT", 100)), kGdiPlusFailure},
      {"IHDR with a wrong checksum", StoredForm("TdxPNGImage", Damaged(png, "IHDR", 2)), kGdiPlusFailure},
      {"cut off inside the image data", StoredForm("TdxPNGImage", png.substr(0, 200)), kGdiPlusFailure},
      {"not a picture at all", StoredForm("TdxPNGImage", std::string(100, 'x')), kGdiPlusFailure},
      {"class name cut off", std::string("\x0bTdxPNG"), "Stream read error"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    WatchedPicture watched;
    // Image3 (766 wide) is loaded first, so the width after a failed read shows whether the old
    // picture was kept. The change count stays at this read's 1.
    watched.Read(StoredPictureData("Image3"));
    try {
      // ReadProperty prefixes the error with the component and property path, as the expected
      // message shows.
      ReadProperty("Image1", "Picture.Data", [&] { watched.Read(row.stored); });
      FAIL() << "no error";
    } catch (const EReadError& error) {
      EXPECT_EQ(error.what(), "Error reading Image1.Picture.Data: " + row.message);
    }
    EXPECT_EQ(watched.picture.Width(), 766) << "the picture changed";
    EXPECT_EQ(watched.changes, 1);
  }
}

TEST(PictureData, FewerThanFourteenBytesLeaveAnImageWhoseSizeCannotBeRead) {
  WatchedPicture watched;
  // Thirteen bytes still give a TdxPNGImage with an image object, but that object has no GDI+
  // handle. Asking for its size then raises EAssertionFailed instead of EReadError.
  watched.Read(StoredForm("TdxPNGImage", PngOf("Image2").substr(0, 13)));
  const auto* png = dynamic_cast<const TdxPNGImage*>(watched.picture.Graphic());
  ASSERT_NE(png, nullptr);
  ASSERT_NE(png->Image(), nullptr);
  EXPECT_EQ(png->Image()->Handle(), nullptr);
  try {
    (void)png->Width();
    FAIL() << "no error";
  } catch (const EAssertionFailed& error) {
    EXPECT_EQ(error.what(), kGdiPlusFailure);
  }
}

TEST(PictureData, WrittenFormReadsBackAsTheSamePicture) {
  WatchedPicture original;
  original.Read(StoredPictureData("Image2"));
  TMemoryStream written;
  original.picture.WriteData(written);
  // The first 16 bytes are 1 length byte, the 11-letter class name and the first 4 bytes of the
  // PNG signature.
  EXPECT_EQ(written.Bytes().substr(0, 16), std::string("\x0bTdxPNGImage\x89PNG", 16));

  WatchedPicture copy;
  copy.Read(std::string(written.Bytes()));
  EXPECT_EQ(copy.picture.Width(), 864);
  EXPECT_EQ(copy.picture.Height(), 102);

  TMemoryStream nothing;
  // A holder with no graphic writes nothing at all, not even a length byte.
  TPicture().WriteData(nothing);
  EXPECT_EQ(nothing.Size(), 0u);
}

TEST(PictureCopies, SetGraphicTakesAnIndependentCopy) {
  WatchedPicture source;
  source.Read(StoredPictureData("Image1"));
  WatchedPicture target;
  // SetGraphic copies the graphic, and the copy gets its own image object. It therefore survives
  // clearing the source, and its own changes notify the target's owner.
  target.picture.SetGraphic(source.picture.Graphic());
  const auto* copy = dynamic_cast<const TdxPNGImage*>(target.picture.Graphic());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, source.picture.Graphic());
  EXPECT_NE(copy->Image(), static_cast<const TdxPNGImage*>(source.picture.Graphic())->Image());
  EXPECT_EQ(copy->Width(), 770);
  EXPECT_EQ(target.changes, 1);

  source.picture.SetGraphic(nullptr);
  EXPECT_EQ(copy->Height(), 205) << "the copy depended on the original";
  target.picture.Graphic()->SetTransparent(true);
  EXPECT_EQ(target.changes, 2) << "a change of the graphic reaches the holder's owner";
}

TEST(PictureCopies, BitmapRoundTripKeepsSizeAndPixels) {
  WatchedPicture source;
  source.Read(StoredPictureData("Image2"));
  TBitmap bitmap;
  // Assigning to a TBitmap gives 32 bits per pixel. The BMP it saves is then read back through
  // TdxPNGImage::LoadFromStream.
  bitmap.Assign(*source.picture.Graphic());
  EXPECT_EQ(bitmap.Width(), 864);
  EXPECT_EQ(bitmap.Height(), 102);
  EXPECT_EQ(bitmap.BitsPerPixel(), 32);

  // Saved as a BMP file, the picture decodes through its pixels.
  TMemoryStream bmp;
  bitmap.SaveToStream(bmp);
  bmp.SetPosition(0);
  TdxPNGImage fromFile;
  fromFile.LoadFromStream(bmp);
  ASSERT_NE(fromFile.Image(), nullptr);
  EXPECT_NE(fromFile.Image()->Pixels(), nullptr);
  EXPECT_EQ(fromFile.Width(), 864);

  TdxPNGImage fromBitmap;
  fromBitmap.Assign(bitmap);
  TdxPNGImage copyOfPixels;
  copyOfPixels.Assign(fromBitmap);
  // Assigning between two TdxPNGImage objects shares the pixel block instead of duplicating it.
  EXPECT_EQ(copyOfPixels.Image()->Pixels(), fromBitmap.Image()->Pixels()) << "a copy shares the pixels";

  for (const TdxPNGImage* png : {&fromFile, &fromBitmap, &copyOfPixels}) {
    Canvas canvas(864, 102, 0xFF00FF);
    png->Draw(canvas.DC(), RECT{0, 0, 864, 102});
    Canvas expected(864, 102, 0xFF00FF);
    // Each result is compared with the original drawn the same way, at five probes including both
    // corners.
    source.picture.Graphic()->Draw(expected.DC(), RECT{0, 0, 864, 102});
    for (const POINT probe : {POINT{0, 0}, POINT{250, 30}, POINT{288, 75}, POINT{600, 20}, POINT{863, 101}}) {
      EXPECT_EQ(canvas.Pixel(probe.x, probe.y), expected.Pixel(probe.x, probe.y)) << probe.x << "," << probe.y;
    }
  }
}

TEST(PictureCopies, OtherKindsCannotBeAssigned) {
  TdxPNGImage png;
  try {
    png.Assign(FakeKind(kOtherKind));
    FAIL() << "no error";
  } catch (const EConvertError& error) {
    // The message names the source kind first and then the target.
    EXPECT_STREQ(error.what(), "Cannot assign a TOtherKind to a TdxPNGImage");
  }
}

// These count GDI+ memory blocks taken and returned through the binding while the slots below are
// replaced.
int allocations = 0;
int releases = 0;
decltype(GdiPlus.GdipAlloc) realAlloc;
decltype(GdiPlus.GdipFree) realFree;
void* WINGDIPAPI CountedAlloc(size_t size) {
  ++allocations;
  return realAlloc(size);
}
void WINGDIPAPI CountedFree(void* block) {
  ++releases;
  realFree(block);
}

TEST(DecodedImages, TakeTheirMemoryFromGdiPlusWhileItIsAvailable) {
  // The real entry points are saved before ReplacedSlot puts the counters in their place, so the
  // counters forward to GDI+ itself.
  realAlloc = GdiPlus.GdipAlloc;
  realFree = GdiPlus.GdipFree;
  ReplacedSlot alloc(GdiPlus.GdipAlloc, &CountedAlloc);
  ReplacedSlot free(GdiPlus.GdipFree, &CountedFree);
  {
    WatchedPicture watched;
    watched.Read(StoredPictureData("Image2"));
    EXPECT_EQ(typeid(*static_cast<TdxPNGImage*>(watched.picture.Graphic())->Image()), typeid(TdxGPImage));
    // Decoding one picture takes one block, which stays held while the picture lives.
    EXPECT_EQ(allocations, 1);
    EXPECT_EQ(releases, 0);
  }
  EXPECT_EQ(releases, 1);
  {
    TdxPNGImage png;
    png.SetImage(NewImageOf<TdxGPNullImage>());
  }
  // An image of the null kind takes no GDI+ memory, so both counts stay where the first block left
  // them.
  EXPECT_EQ(allocations, 1);
  EXPECT_EQ(releases, 1);
}

}  // namespace
