// Dates as they travel in HTTP header fields ("Internet date text"), and the
// local date-times that the client keeps.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Days since 1899-12-30 00:00, the fraction being the time of day. 0 stands
// for "no date" in the header fields.
using TDateTime = double;

// The earliest and latest date-times that the client works with: 0001-01-01
// 00:00:00 and 9999-12-31 23:59:59. Arithmetic on dates stops at these.
inline constexpr TDateTime kMinDateTime = -693593.0;
inline constexpr TDateTime kMaxDateTime = 2958465.0 + 86399.0 / 86400.0;

// The local date and time now.
TDateTime Now();

// `dateTime`, to the whole second, plus `seconds` (either sign), kept within
// kMinDateTime and kMaxDateTime however large `seconds` is.
TDateTime IncSeconds(TDateTime dateTime, int64_t seconds);

// The offset of local time from UTC now, in minutes east of Greenwich.
int32_t LocalUtcOffsetMinutes();

// "Thu, 5 Dec 2024 14:03:09 +0100": the English day name, the day of the
// month, the English month name, the year, the time and the offset of
// `local` from UTC. The date-time is kept within kMinDateTime and
// kMaxDateTime first.
std::string DateTimeToInternetStr(TDateTime local, int32_t offsetMinutes);
// The same with the current local offset.
std::string DateTimeToInternetStr(TDateTime local);

// Reads an Internet date text: an optional day name, the day and the month
// (an English name) in either order, the year (two digits mean 20xx below 80
// and 19xx from 80 on), an optional time h:m[:s] and an optional zone (+hhmm,
// -hhmm, GMT, UT, UTC, Z or a North American zone name; none means GMT).
// Blanks and commas separate the fields; "-" may join day, month and year.
// Returns false, leaving `utc` alone, for text that cannot be read so,
// including dates outside the years 1 to 9999.
bool TryInternetStrToUtc(std::string_view text, TDateTime& utc);

// The local date-time of an Internet date text; 0 when it cannot be read.
TDateTime InternetStrToLocal(std::string_view text);
