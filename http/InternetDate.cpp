/*
 * Converts between TDateTime values, Internet date texts and whole seconds since TDateTime 0, the
 * unit every conversion passes through. ToSeconds clamps a date-time into the supported range and
 * rounds it to a second. Days and civil dates are converted with era arithmetic that needs no
 * tables and works for negative days. Local offsets come from the platform's localtime at a given
 * instant, falling back to the offset of now. Parsing splits the text into tokens, each filling
 * one field of a DateFields record, and a field filled twice makes the text unreadable.
 */
#include "http/InternetDate.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "base/Text.h"

namespace {

constexpr int64_t kSecondsPerDay = 86400;
// TDateTime 0 is 1899-12-30, 25569 days before 1970-01-01.
constexpr int64_t kUnixEpochDay = 25569;
// The first second of 0001-01-01: kMinDateTime in days times 86400.
constexpr int64_t kMinSeconds = -693593 * kSecondsPerDay;
// The last second of 9999-12-31, one second before the day after kMaxDateTime's day.
constexpr int64_t kMaxSeconds = 2958466 * kSecondsPerDay - 1;

constexpr const char* kDayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr const char* kFullDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr const char* kFullMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                           "July",    "August",   "September", "October", "November", "December"};

// Days from 1970-01-01 to the given civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day) {
  // January and February count as the last months of the previous year, so a leap day ends the
  // shifted year. Worked: 1970-01-01 gives year 1969, era 4, yearOfEra 369, dayOfYear 306,
  // dayOfEra 135080, and 4 * 146097 + 135080 - 719468 = 0.
  year -= month <= 2;
  // Rounds the era toward minus infinity for negative years, which plain division would not;
  // 146097 is the days in 400 Gregorian years.
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yearOfEra = year - era * 400;
  const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

struct CivilDate {
  int64_t year;
  int month;
  int day;
};

CivilDate CivilFromDays(int64_t days) {
  // Inverse of DaysFromCivil: day 0 gives dayOfEra 135080, yearOfEra 369, dayOfYear 306 and
  // monthIndex 10, so month 1, day 1 and year 369 + 1600 + 1 = 1970.
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t dayOfEra = days - era * 146097;
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  const int month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  // January and February belong to the civil year after the March-based yearOfEra.
  return {yearOfEra + era * 400 + (month <= 2), month, day};
}

// Rounds toward minus infinity: FloorDiv(-1, 1000) is -1 where -1 / 1000 is 0, so times before
// TDateTime 0 fall in the right second and day.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

// Seconds since TDateTime 0, to the whole second, within the supported range.
int64_t ToSeconds(TDateTime dateTime) {
  if (!(dateTime > kMinDateTime)) return kMinSeconds;  // also NaN
  if (!(dateTime < kMaxDateTime)) return kMaxSeconds;
  // Rounds to the nearest millisecond first, so a double just under a whole second, as fractions
  // of a day often are, still gives that second, then floors to the second.
  return FloorDiv(std::llround(dateTime * 86400000.0), 1000);
}

TDateTime FromSeconds(int64_t seconds) { return static_cast<double>(seconds) / kSecondsPerDay; }

// Offset of local time from UTC at the instant `unixSeconds`, in seconds; the
// platform answers for the dates it knows, and the offset of now stands in
// for the others.
bool TryLocalOffsetAt(int64_t unixSeconds, int64_t& offset) {
  const std::time_t instant = static_cast<std::time_t>(unixSeconds);
  // An instant that time_t cannot hold fails here, and the caller falls back to the offset of now.
  if (static_cast<int64_t>(instant) != unixSeconds) return false;
  std::tm local{};
#ifdef _WIN32
  if (localtime_s(&local, &instant) != 0) return false;
#else
  if (localtime_r(&instant, &local) == nullptr) return false;
#endif
  // The local broken-down time read as if it were UTC, minus the instant, leaves the offset: at
  // Unix second 0 in a zone one hour east, local 01:00:00 gives 3600 - 0 = 3600.
  const int64_t asUtc = DaysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) * kSecondsPerDay +
                        local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
  offset = asUtc - unixSeconds;
  return true;
}

int64_t UnixSecondsNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

int64_t LocalOffsetAt(int64_t unixSeconds) {
  int64_t offset = 0;
  // Zero is used only when even the current instant has no local time.
  if (TryLocalOffsetAt(unixSeconds, offset) || TryLocalOffsetAt(UnixSecondsNow(), offset)) return offset;
  return 0;
}

bool IsDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// A number of at most `maxDigits` digits.
bool ReadNumber(std::string_view text, size_t maxDigits, int& value) {
  // Empty text fails through IsDigits; with at most four digits the value cannot overflow.
  if (!IsDigits(text) || text.size() > maxDigits) return false;
  value = 0;
  for (char c : text) value = value * 10 + (c - '0');
  return true;
}

// Index of the name that `word` is, as three letters or in full, without
// regard to case; -1 for none.
template <size_t N>
int FindName(std::string_view word, const char* const (&shortNames)[N], const char* const (&fullNames)[N]) {
  for (size_t i = 0; i < N; ++i) {
    if (SameText(word, shortNames[i]) || SameText(word, fullNames[i])) return static_cast<int>(i);
  }
  return -1;
}

struct ZoneName {
  const char* name;
  int minutes;
};

// Minutes east of UTC; the North American names are fixed offsets, so EST is -300 whatever the
// season.
constexpr ZoneName kZoneNames[] = {{"GMT", 0},    {"UT", 0},     {"UTC", 0},    {"Z", 0},
                                   {"EST", -300}, {"EDT", -240}, {"CST", -360}, {"CDT", -300},
                                   {"MST", -420}, {"MDT", -360}, {"PST", -480}, {"PDT", -420}};

// What has been read of a date so far.
struct DateFields {
  // -1 marks day, month and year as not yet read; yearDigits keeps the year's length so that short
  // years can be widened later.
  int day = -1;
  int month = -1;
  int year = -1;
  size_t yearDigits = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  bool haveTime = false;
  bool haveZone = false;
  int zoneMinutes = 0;
};

// h:m or h:m:s, one or two digits each.
bool ReadTime(std::string_view token, DateFields& date) {
  // A second time token makes the text unreadable.
  if (date.haveTime) return false;
  int parts[3] = {0, 0, 0};
  size_t count = 0;
  size_t start = 0;
  while (true) {
    const size_t colon = token.find(':', start);
    // The count check comes before ReadNumber, so a fourth part is refused before it could be
    // written past parts; an empty part, as in "12::00", fails in ReadNumber.
    if (count == 3 || !ReadNumber(token.substr(start, colon - start), 2, parts[count])) return false;
    ++count;
    if (colon == std::string_view::npos) break;
    start = colon + 1;
  }
  // Seconds stay 0 when only h:m is given.
  if (count < 2 || parts[0] > 23 || parts[1] > 59 || parts[2] > 59) return false;
  date.hour = parts[0];
  date.minute = parts[1];
  date.second = parts[2];
  date.haveTime = true;
  return true;
}

// +hhmm or -hhmm (also +hh).
bool ReadZoneOffset(std::string_view token, DateFields& date) {
  // ReadToken passes only tokens of two or more characters that start with a sign, so digits is
  // never empty; four digits are hhmm, one or two are hours alone, and any other length fails.
  const std::string_view digits = token.substr(1);
  int hours = 0;
  int minutes = 0;
  if (date.haveZone) return false;
  if (digits.size() == 4) {
    if (!ReadNumber(digits.substr(0, 2), 2, hours) || !ReadNumber(digits.substr(2), 2, minutes)) return false;
  } else if (!ReadNumber(digits, 2, hours)) {
    return false;
  }
  if (hours > 23 || minutes > 59) return false;
  // Example: "-0530" gives -(5 * 60 + 30) = -330 minutes.
  date.zoneMinutes = (token[0] == '-' ? -1 : 1) * (hours * 60 + minutes);
  date.haveZone = true;
  return true;
}

// A day, month, year, day name or zone name.
bool ReadDatePart(std::string_view part, DateFields& date) {
  int number = 0;
  if (IsDigits(part)) {
    if (!ReadNumber(part, 4, number)) return false;
    // The first number of at most two digits is the day, and a later or longer number is the year;
    // a third number fails. In "5 Dec 2024", 5 is the day and 2024 the year.
    if (date.day < 0 && part.size() <= 2) {
      date.day = number;
    } else if (date.year < 0) {
      date.year = number;
      date.yearDigits = part.size();
    } else {
      return false;
    }
    return true;
  }
  const int month = FindName(part, kMonthNames, kFullMonthNames);
  if (month >= 0) {
    if (date.month >= 0) return false;
    date.month = month + 1;
    return true;
  }
  // Day names are accepted but not kept, so the weekday is never compared with the date.
  if (FindName(part, kDayNames, kFullDayNames) >= 0) return true;
  for (const ZoneName& zone : kZoneNames) {
    if (SameText(part, zone.name)) {
      if (date.haveZone) return false;
      date.zoneMinutes = zone.minutes;
      date.haveZone = true;
      return true;
    }
  }
  return false;
}

bool ReadToken(std::string_view token, DateFields& date) {
  // A colon marks a time and a leading sign a zone offset; neither reaches the dash split below.
  if (token.find(':') != std::string_view::npos) return ReadTime(token, date);
  if (token.size() > 1 && (token[0] == '+' || token[0] == '-')) return ReadZoneOffset(token, date);
  size_t start = 0;
  while (true) {  // "06-Nov-94"
    const size_t dash = token.find('-', start);
    if (!ReadDatePart(token.substr(start, dash - start), date)) return false;
    if (dash == std::string_view::npos) return true;
    start = dash + 1;
  }
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

TDateTime Now() {
  const int64_t unixMs =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  // The offset is taken at the current instant, so a change of daylight saving applies from the
  // moment it happens.
  const int64_t localMs = unixMs + LocalOffsetAt(FloorDiv(unixMs, 1000)) * 1000;
  // Example: Unix millisecond 0 with offset 0 gives 25569.0, 1970-01-01 00:00.
  return static_cast<double>(localMs) / 86400000.0 + kUnixEpochDay;
}

TDateTime IncSeconds(TDateTime dateTime, int64_t seconds) {
  const int64_t start = ToSeconds(dateTime);
  // Comparing before adding keeps the sum from overflowing, whatever `seconds` is.
  if (seconds > kMaxSeconds - start) return FromSeconds(kMaxSeconds);
  if (seconds < kMinSeconds - start) return FromSeconds(kMinSeconds);
  return FromSeconds(start + seconds);
}

int32_t LocalUtcOffsetMinutes() { return static_cast<int32_t>(LocalOffsetAt(UnixSecondsNow()) / 60); }

std::string DateTimeToInternetStr(TDateTime local, int32_t offsetMinutes) {
  const int64_t seconds = ToSeconds(local);
  // Floor division keeps the time of day within 0 to 86399 before TDateTime 0: seconds -1 gives
  // day -1 and 86399, 23:59:59 on 1899-12-29.
  const int64_t days = FloorDiv(seconds, kSecondsPerDay);
  const int64_t timeOfDay = seconds - days * kSecondsPerDay;
  const CivilDate date = CivilFromDays(days - kUnixEpochDay);
  // 1899-12-30 was a Saturday.
  const int64_t weekday = ((days + 6) % 7 + 7) % 7;
  // The sign is printed on its own and the magnitude after it, so -90 gives "-0130".
  const int32_t offset = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
  const std::string time = Format("%02d:%02d:%02d", static_cast<int>(timeOfDay / 3600),
                                  static_cast<int>(timeOfDay / 60 % 60), static_cast<int>(timeOfDay % 60));
  // % 100 keeps the hours to two digits for offsets of 100 hours or more.
  const std::string zone = Format("%c%02d%02d", offsetMinutes < 0 ? '-' : '+', offset / 60 % 100, offset % 60);
  return Format("%s, %d %s %d %s %s", kDayNames[weekday], date.day, kMonthNames[date.month - 1],
                static_cast<int>(date.year), time.c_str(), zone.c_str());
}

std::string DateTimeToInternetStr(TDateTime local) { return DateTimeToInternetStr(local, LocalUtcOffsetMinutes()); }

bool TryInternetStrToUtc(std::string_view text, TDateTime& utc) {
  DateFields date;
  size_t start = 0;
  // Blanks, commas and tabs separate tokens; runs of them give empty tokens, which are skipped.
  while (start < text.size()) {
    const size_t end = text.find_first_of(" ,\t", start);
    const std::string_view token = text.substr(start, end - start);
    if (!token.empty() && !ReadToken(token, date)) return false;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  // Day, month and year are required; a missing time leaves midnight and a missing zone leaves
  // offset 0.
  if (date.day < 1 || date.month < 1 || date.year < 0) return false;
  // Years of one or two digits are widened: 79 becomes 2079 and 80 becomes 1980; three-digit years
  // stay as they are.
  if (date.yearDigits <= 2) date.year += date.year < 80 ? 2000 : 1900;
  // Year 0, as from "0000", and days past the month's end, such as 29 Feb 2023, fail here.
  if (date.year < 1 || date.day > DaysInMonth(date.year, date.month)) return false;

  // Subtracting the zone turns the local fields into UTC: 10:00 +0100 becomes 09:00.
  const int64_t seconds = (DaysFromCivil(date.year, date.month, date.day) + kUnixEpochDay) * kSecondsPerDay +
                          date.hour * 3600 + date.minute * 60 + date.second - date.zoneMinutes * 60;
  utc = FromSeconds(seconds);
  return true;
}

TDateTime InternetStrToLocal(std::string_view text) {
  TDateTime utc = 0;
  if (!TryInternetStrToUtc(text, utc)) return 0;
  const int64_t seconds = ToSeconds(utc);
  // The offset is taken at the parsed instant, converted to Unix seconds, so a summer date gets
  // the summer offset even when read in winter.
  return FromSeconds(seconds + LocalOffsetAt(seconds - kUnixEpochDay * kSecondsPerDay));
}
