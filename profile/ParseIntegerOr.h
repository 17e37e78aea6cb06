// Integer parsing of the profile file store; portable, so it is tested on the
// host build as well.
#pragma once

#include <cstdint>
#include <string_view>

// The whole text as a 32-bit signed integer (the rules of TryStrToInt), or
// `fallback` when it is not one. This is how a stored value becomes an
// integer.
int32_t ParseIntegerOr(std::string_view text, int32_t fallback);
