/*
 * Builds a picture's stored form from a raw resource of the executable.
 */
#include "ui/StoredPictures.h"

#include <windows.h>

#include "base/Exception.h"
#include "base/Text.h"
#include "ui/dxPNGImage.h"

std::string StoredPictureData(const char* name) {
  HRSRC resource = FindResourceA(nullptr, name, MAKEINTRESOURCEA(10));  // RT_RCDATA
  HGLOBAL loaded = resource != nullptr ? LoadResource(nullptr, resource) : nullptr;
  const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
  if (bytes == nullptr) throw EReadError(Format("Resource %s not found", name));
  const std::string className = TdxPNGImage::Class.name;
  // The class name's length goes in a single byte, so the prefix matches what TPicture::ReadData
  // reads back.
  std::string stored(1, static_cast<char>(className.size()));
  stored += className;
  stored.append(static_cast<const char*>(bytes), SizeofResource(nullptr, resource));
  return stored;
}
