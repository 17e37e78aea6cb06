/*
 * Parses status lines, lengths, lists, ranges and expiry values, and builds the Range value of a
 * request. Numbers go through TryStrToInt, which is guarded wherever its signs and hexadecimal
 * prefixes must not be accepted.
 */
#include "http/HttpHeaderValues.h"

#include <algorithm>

#include "base/Text.h"

namespace {

constexpr size_t npos = std::string_view::npos;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool AllDigits(std::string_view text) {
  for (const char c : text) {
    if (!IsDigit(c)) return false;
  }
  return !text.empty();
}

}  // namespace

int32_t ParseStatusCode(std::string_view line) {
  // "HTTP/1.1 200" is 12 characters; a reason phrase follows a space.
  if (line.size() < 12 || line.substr(0, 5) != "HTTP/" || !IsDigit(line[5]) || line[6] != '.' || !IsDigit(line[7]) ||
      line[8] != ' ' || !AllDigits(line.substr(9, 3)) || (line.size() > 12 && line[12] != ' ')) {
    return -1;
  }
  // All three characters were checked to be digits, so the result lies in 0..999.
  return (line[9] - '0') * 100 + (line[10] - '0') * 10 + (line[11] - '0');
}

bool IsHTTP11OrLater(std::string_view line) {
  // The indexes are in range once the parse has succeeded; "HTTP/1.0" fails and "HTTP/2.0" passes
  // on its major digit.
  return ParseStatusCode(line) >= 0 && (line[5] > '1' || (line[5] == '1' && line[7] >= '1'));
}

int32_t ParseContentLength(std::string_view value) {
  const std::string digits = Trim(value);
  int32_t length = -1;
  // AllDigits first rejects text that TryStrToInt would accept ("+5", "$1F"), and TryStrToInt then
  // rejects "2147483648".
  if (!AllDigits(digits) || !TryStrToInt(digits, length)) return -1;
  return length;
}

std::vector<std::string> ListItems(std::string_view value) {
  std::vector<std::string> items;
  // Looping while start is at most the size also takes the piece after the last comma; clamping a
  // missing comma to the size makes start pass the size and end the loop.
  for (size_t start = 0; start <= value.size();) {
    const size_t comma = std::min(value.find(',', start), value.size());
    std::string item = Trim(value.substr(start, comma - start));
    if (!item.empty()) items.push_back(std::move(item));
    start = comma + 1;
  }
  return items;
}

bool HasListItem(std::string_view value, std::string_view token) {
  for (const std::string& item : ListItems(value)) {
    if (SameText(item, token)) return true;
  }
  return false;
}

void ParseContentRange(std::string_view value, int32_t& start, int32_t& end) {
  const size_t space = value.find(' ');
  const std::string_view range = space == npos ? value : value.substr(space + 1);
  const size_t dash = range.find('-');
  const std::string_view afterDash = dash == npos ? std::string_view() : range.substr(dash + 1);
  if (!TryStrToInt(range.substr(0, dash), start) || !TryStrToInt(afterDash.substr(0, afterDash.find('/')), end)) {
    start = 0;
    end = 0;
  }
}

TDateTime ExpiresToDateTime(std::string_view value, TDateTime now) {
  int32_t seconds = 0;
  // "3600" gives `now` plus one hour; "-1" falls through to the date reading.
  if (TryStrToInt(value, seconds) && seconds != -1) return IncSeconds(now, seconds);
  return InternetStrToLocal(value);
}

std::string RangeHeaderValue(uint32_t start, uint32_t end) {
  if (start == 0 && end == 0) return std::string();
  // 100 and 0 give "bytes=100-"; 0 and 500 give "bytes=0-500".
  return "bytes=" + std::to_string(start) + "-" + (end == 0 ? std::string() : std::to_string(end));
}
