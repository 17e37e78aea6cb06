/*
 * Parses stored profile text as an integer, keeping the fallback otherwise.
 */
#include "profile/ParseIntegerOr.h"

#include "base/Text.h"

int32_t ParseIntegerOr(std::string_view text, int32_t fallback) {
  int32_t value = fallback;
  return TryStrToInt(text, value) ? value : fallback;
}
