// Readings and writings of single header values that the request and
// response objects share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "http/InternetDate.h"

// The status code of a status line of the form "HTTP/" digit "." digit, a
// space and three digits, then the end or a space and the reason phrase
// (RFC 9112, section 4); -1 for any other line. "HTTP/1.1 200 OK" gives 200.
int32_t ParseStatusCode(std::string_view statusLine);

// Whether a status line that ParseStatusCode reads names HTTP/1.1 or later.
bool IsHTTP11OrLater(std::string_view statusLine);

// A "Content-Length" value, trimmed, as a decimal number of digits only (RFC
// 9110, section 8.6); -1 when it is not one (empty, signed, hexadecimal and
// out of range included).
int32_t ParseContentLength(std::string_view value);

// The items of a comma-separated header value (RFC 9110, section 5.6.1),
// trimmed, empty ones dropped: " a, ,b " gives "a" and "b".
std::vector<std::string> ListItems(std::string_view value);

// Whether a comma-separated value holds `token`, without regard to case:
// "Connection: keep-alive, Close" holds "close".
bool HasListItem(std::string_view value, std::string_view token);

// A "Content-Range" value: after the first space (the unit; nothing is
// skipped without one) the start runs up to "-" and the end from there up to
// "/". "bytes 0-499/1234" gives 0 and 499. The client reads no ranges, so a
// value whose bounds are not 32-bit integers gives 0 and 0 rather than fail
// the response.
void ParseContentRange(std::string_view value, int32_t& start, int32_t& end);

// An "Expires" value as a local date-time: an integer other than -1 counts
// that many seconds from `now` (negative counts lie in the past); any other
// value is read as Internet date text, 0 when it cannot be.
TDateTime ExpiresToDateTime(std::string_view value, TDateTime now);

// The "Range" value of a request: "bytes=<start>-<end>", "bytes=<start>-"
// when the end is 0, and the empty text (no line) when both are 0.
std::string RangeHeaderValue(uint32_t start, uint32_t end);
