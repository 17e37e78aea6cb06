#include "http/HttpHeaderValues.h"

#include "base/Text.h"

namespace {

constexpr size_t npos = std::string_view::npos;

}  // namespace

int32_t ParseStatusCode(std::string_view statusLine) {
  const size_t space = statusLine.find(' ');
  const std::string rest = Trim(space == npos ? std::string_view() : statusLine.substr(space + 1));
  int32_t code = -1;
  if (!TryStrToInt(std::string_view(rest).substr(0, rest.find(' ')), code)) return -1;
  return code;
}

int32_t ParseContentLength(std::string_view value) {
  int32_t length = -1;
  if (!TryStrToInt(Trim(value), length)) return -1;
  return length;
}

void ParseContentRange(std::string_view value, int32_t& start, int32_t& end) {
  const size_t space = value.find(' ');
  const std::string_view range = space == npos ? value : value.substr(space + 1);
  const size_t dash = range.find('-');
  const std::string_view afterDash = dash == npos ? std::string_view() : range.substr(dash + 1);
  start = StrToInt(range.substr(0, dash));
  end = StrToInt(afterDash.substr(0, afterDash.find('/')));
}

TDateTime ExpiresToDateTime(std::string_view value, TDateTime now) {
  int32_t seconds = 0;
  if (TryStrToInt(value, seconds) && seconds != -1) return IncSeconds(now, seconds);
  return InternetStrToLocal(value);
}

std::string RangeHeaderValue(uint32_t start, uint32_t end) {
  if (start == 0 && end == 0) return std::string();
  return "bytes=" + std::to_string(start) + "-" + (end == 0 ? std::string() : std::to_string(end));
}
