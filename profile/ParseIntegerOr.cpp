#include "profile/ParseIntegerOr.h"

#include <string>

#include "base/Text.h"

int32_t ParseIntegerOr(std::string_view text, int32_t fallback) {
  int32_t value = fallback;
  return TryStrToInt(text, value) ? value : fallback;
}

int32_t ProfileValueToInt(std::string_view text, int32_t fallback) {
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    std::string dollar = "$";
    dollar.append(text.substr(2));
    return ParseIntegerOr(dollar, fallback);
  }
  return ParseIntegerOr(text, fallback);
}
