// Base64 as RFC 2045 defines it, with "=" padding and no line breaks.
#pragma once

#include <string>
#include <string_view>

std::string EncodeBase64(std::string_view bytes);
