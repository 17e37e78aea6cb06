// Readings and writings of single header values that the request and
// response objects share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "http/InternetDate.h"

// The status code of a status line: the text after the first space (none
// when there is no space), trimmed, up to the next space, as an integer; -1
// when that is not one. "HTTP/1.1 200 OK" gives 200.
int32_t ParseStatusCode(std::string_view statusLine);

// A "Content-Length" value trimmed and read as an integer; -1 when it is not
// one (empty and out of range included).
int32_t ParseContentLength(std::string_view value);

// A "Content-Range" value: after the first space (the unit; nothing is
// skipped without one) the start runs up to "-" and the end from there up to
// "/". "bytes 0-499/1234" gives 0 and 499. Raises EConvertError
// "'<text>' is not a valid integer value" when either is not a 32-bit
// integer.
void ParseContentRange(std::string_view value, int32_t& start, int32_t& end);

// An "Expires" value as a local date-time: an integer other than -1 counts
// that many seconds from `now` (negative counts lie in the past); any other
// value is read as Internet date text, 0 when it cannot be.
TDateTime ExpiresToDateTime(std::string_view value, TDateTime now);

// The "Range" value of a request: "bytes=<start>-<end>", "bytes=<start>-"
// when the end is 0, and the empty text (no line) when both are 0.
std::string RangeHeaderValue(uint32_t start, uint32_t end);
