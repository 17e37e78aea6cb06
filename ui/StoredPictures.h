// The main window's pictures as the program carries them: each PNG file is
// a resource of the executable (assets/pictures.rc, which the executable's
// resource script includes).
#pragma once

#include <string>

// The stored form of the picture `name` ("Image1", "Image2" or "Image3"): the
// length byte and class name "TdxPNGImage", then the whole PNG file, ready
// for TPicture::ReadData. Raises EReadError "Resource <name> not found" when
// the executable lacks it.
std::string StoredPictureData(const char* name);
