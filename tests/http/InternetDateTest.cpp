// Internet date text: writing the request fields, reading response dates.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "http/HttpHeaderValues.h"
#include "http/InternetDate.h"

namespace {

// TDateTime counts days, so one second is 1/86400 of a day.
constexpr double kSecond = 1.0 / 86400;
// 1994-11-06 and 2024-12-05 as days since 1899-12-30.
constexpr TDateTime k1994Nov6 = 34644;
constexpr TDateTime k2024Dec5 = 45631;
// 08:49:37 is 31777 seconds after midnight, added as fractions of a day.
constexpr TDateTime kRfcExample = k1994Nov6 + (8 * 3600 + 49 * 60 + 37) * kSecond;

TEST(DateTimeToInternetStr, WritesDayMonthYearTimeAndOffset) {
  const TDateTime afternoon = k2024Dec5 + (14 * 3600 + 3 * 60 + 9) * kSecond;
  // The offset is in minutes and only appended: 60 becomes "+0100" and -330 becomes "-0530", while
  // the clock time stays 14:03:09.
  EXPECT_EQ(DateTimeToInternetStr(afternoon, 60), "Thu, 5 Dec 2024 14:03:09 +0100");
  EXPECT_EQ(DateTimeToInternetStr(afternoon, -330), "Thu, 5 Dec 2024 14:03:09 -0530");
  EXPECT_EQ(DateTimeToInternetStr(kRfcExample, 0), "Sun, 6 Nov 1994 08:49:37 +0000");
  // -1 is the day before day 0, 1899-12-30.
  EXPECT_EQ(DateTimeToInternetStr(-1, 0), "Fri, 29 Dec 1899 00:00:00 +0000");
  // Out of range and not-a-number stay within the years 1 to 9999.
  EXPECT_EQ(DateTimeToInternetStr(kMaxDateTime + 1000, 0), "Fri, 31 Dec 9999 23:59:59 +0000");
  EXPECT_EQ(DateTimeToInternetStr(std::nan(""), 0), "Mon, 1 Jan 1 00:00:00 +0000");
}

TEST(TryInternetStrToUtc, ReadsTheCommonForms) {
  struct Row {
    const char* name;
    const char* text;
    TDateTime expected;
  };
  // Every row must come out as UTC. "09:49:37 +0100" loses an hour, "07:19:37 -0130" gains ninety
  // minutes, and "03:49:37 EST" gains five hours. A two-digit year 79 reads as 2079 and 80 as
  // 1980.
  const Row rows[] = {
      {"RFC 1123", "Sun, 06 Nov 1994 08:49:37 GMT", kRfcExample},
      {"RFC 850", "Sunday, 06-Nov-94 08:49:37 GMT", kRfcExample},
      {"asctime", "Sun Nov  6 08:49:37 1994", kRfcExample},
      {"this client's own", "Sun, 6 Nov 1994 09:49:37 +0100", kRfcExample},
      {"negative offset", "Nov 6 1994 07:19:37 -0130", kRfcExample},
      {"no zone is GMT", "6 Nov 1994 08:49:37", kRfcExample},
      {"US zone", "Sun, 06 Nov 1994 03:49:37 EST", kRfcExample},
      {"no time", "6 Nov 1994", k1994Nov6},
      {"no seconds", "6 Nov 1994 08:49", k1994Nov6 + (8 * 3600 + 49 * 60) * kSecond},
      {"79 is 2079", "01 Jan 79", 65381},
      {"80 is 1980", "01-Jan-80", 29221},
      {"leap day", "29 Feb 2000", 36585},
      {"first day", "Mon, 01 Jan 0001 00:00:00 GMT", kMinDateTime},
      {"last second", "Fri, 31 Dec 9999 23:59:59 GMT", kMaxDateTime},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TDateTime utc = 0;
    ASSERT_TRUE(TryInternetStrToUtc(row.text, utc));
    // The tolerance of one hundredth of a second absorbs floating-point rounding of the day
    // fraction.
    EXPECT_NEAR(utc, row.expected, kSecond / 100);
  }
}

TEST(TryInternetStrToUtc, RefusesWhatItCannotRead) {
  // The texts cover impossible days (31 Feb, and 29 Feb 1900, which is not a leap year), missing
  // parts, out-of-range hours, minutes and offsets, a repeated zone, years 0 and 10000, numbers
  // too large for an integer, and raw bytes.
  const char* const texts[] = {
      "",
      "garbage",
      "31 Feb 2000",
      "29 Feb 1900",
      "06 Nov",
      "Nov 1994",
      "06 06 Nov 1994 1994",
      "Sun, 06 Nov 1994 25:00:00 GMT",
      "Sun, 06 Nov 1994 08:60:00 GMT",
      "Sun, 06 Nov 1994 08:49:37 +2400",
      "Sun, 06 Nov 1994 08:49:37 GMT GMT",
      "06 Nov 10000",
      "06 Nov 0000",
      "99999999999999999999 Nov 1994",
      "06 Nov 1994 1:2:3:4",
      "06 Nov 1994 999999999999:00",
      "06 Nov 1994 -",
      "\xff\x01\x80",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    // utc starts at 12345, so the second check proves that a refused text leaves the output
    // untouched.
    TDateTime utc = 12345;
    EXPECT_FALSE(TryInternetStrToUtc(text, utc));
    EXPECT_EQ(utc, 12345);
  }
}

TEST(InternetStrToLocal, TurnsItsOwnTextBackIntoTheSameLocalTime) {
  const TDateTime now = Now();
  // The written text keeps only whole seconds, so the round trip may differ by up to one second.
  EXPECT_NEAR(InternetStrToLocal(DateTimeToInternetStr(now)), now, 1.01 * kSecond);
  EXPECT_EQ(InternetStrToLocal("not a date"), 0);
}

TEST(IncSeconds, StaysWithinTheDateRange) {
  EXPECT_NEAR(IncSeconds(k2024Dec5, 90), k2024Dec5 + 90 * kSecond, kSecond / 100);
  EXPECT_NEAR(IncSeconds(k2024Dec5, -86400), k2024Dec5 - 1, kSecond / 100);
  // The INT64 extremes must clamp to the range ends instead of overflowing.
  EXPECT_NEAR(IncSeconds(k2024Dec5, INT64_MAX), kMaxDateTime, kSecond / 100);
  EXPECT_NEAR(IncSeconds(k2024Dec5, INT64_MIN), kMinDateTime, kSecond / 100);
}

TEST(ExpiresToDateTime, CountsSecondsOrReadsADate) {
  const TDateTime now = k2024Dec5;
  EXPECT_NEAR(ExpiresToDateTime("0", now), now, kSecond / 100);
  EXPECT_NEAR(ExpiresToDateTime("3600", now), now + 3600 * kSecond, kSecond / 100);
  EXPECT_NEAR(ExpiresToDateTime("-60", now), now - 60 * kSecond, kSecond / 100);
  EXPECT_NEAR(ExpiresToDateTime("2147483647", now), now + 2147483647 * kSecond, kSecond / 100);
  // Only "-1" gives 0; "-60" above counts back 60 seconds from now.
  EXPECT_EQ(ExpiresToDateTime("-1", now), 0);
  EXPECT_EQ(ExpiresToDateTime("", now), 0);
  EXPECT_EQ(ExpiresToDateTime("soon", now), 0);
  // A date text gives the same result as reading it with InternetStrToLocal.
  EXPECT_NEAR(ExpiresToDateTime("Sun, 06 Nov 1994 08:49:37 GMT", now),
              InternetStrToLocal("Sun, 06 Nov 1994 08:49:37 GMT"), kSecond / 100);
}

}  // namespace
