// Single header values of requests and responses.
#include <gtest/gtest.h>

#include "http/HttpHeaderValues.h"

namespace {

TEST(ParseStatusCode, ReadsOnlyAStrictStatusLine) {
  struct Row {
    const char* name;
    const char* line;
    int32_t expected;
  };
  // Only "HTTP/", a digit, a dot and a digit, one space, exactly three digits, then the end or a
  // space give a code; anything else gives -1, extra blanks, a lower-case name, a two-digit minor
  // version and a sign included.
  const Row rows[] = {
      {"with reason", "HTTP/1.1 200 OK", 200},
      {"without reason", "HTTP/1.1 200", 200},
      {"empty reason", "HTTP/1.1 204 ", 204},
      {"HTTP/1.0", "HTTP/1.0 404 Not Found", 404},
      {"another version", "HTTP/2.0 503 Busy", 503},
      {"extra blanks", "HTTP/1.1   404   Not Found", -1},
      {"empty", "", -1},
      {"no space", "HTTP/1.1", -1},
      {"not a number", "HTTP/1.1 OK", -1},
      {"four digits", "HTTP/1.1 2000 OK", -1},
      {"two digits", "HTTP/1.1 20", -1},
      {"reason without a space", "HTTP/1.1 200OK", -1},
      {"hexadecimal", "HTTP/1.1 0xC8", -1},
      {"another protocol", "ICY 200 OK", -1},
      {"no version", "XYZ 200", -1},
      {"lower-case name", "http/1.1 200 OK", -1},
      {"two-digit version", "HTTP/1.10 200 OK", -1},
      {"signed code", "HTTP/1.1 +20 OK", -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ParseStatusCode(row.line), row.expected);
  }
}

TEST(IsHTTP11OrLater, ReadsTheVersionOfAStatusLine) {
  EXPECT_TRUE(IsHTTP11OrLater("HTTP/1.1 200 OK"));
  EXPECT_TRUE(IsHTTP11OrLater("HTTP/2.0 200 OK"));
  EXPECT_FALSE(IsHTTP11OrLater("HTTP/1.0 200 OK"));
  EXPECT_FALSE(IsHTTP11OrLater("HTTP/0.9 200 OK"));
  // A line without a readable status code is not taken as 1.1 or later, although its version says
  // 1.1.
  EXPECT_FALSE(IsHTTP11OrLater("HTTP/1.1 OK"));
}

TEST(ParseContentLength, DecimalDigitsOnly) {
  EXPECT_EQ(ParseContentLength(" 5 "), 5);
  EXPECT_EQ(ParseContentLength("0"), 0);
  EXPECT_EQ(ParseContentLength("0005"), 5);
  EXPECT_EQ(ParseContentLength("2147483647"), 2147483647);
  // Blanks around the number are trimmed and leading zeros allowed; values past 2147483647, signs,
  // the 0x and $ prefixes, and characters inside or after the digits give -1.
  for (const char* value : {"", "five", "2147483648", "-5", "+5", "0x5", "$5", "5 5", "5;"}) {
    SCOPED_TRACE(value);
    EXPECT_EQ(ParseContentLength(value), -1);
  }
}

TEST(ListItems, SplitsAtCommasAndTrims) {
  // Blanks around items and empty items between commas are dropped.
  EXPECT_EQ(ListItems(" a, ,b ,, c\t"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(ListItems(""), std::vector<std::string>{});
  // HasListItem compares whole items without regard to case, so "closed" and "enclose" do not
  // count as "close".
  EXPECT_TRUE(HasListItem("keep-alive, Close", "close"));
  EXPECT_FALSE(HasListItem("closed, enclose", "close"));
}

TEST(ParseContentRange, ReadsStartAndEnd) {
  struct Row {
    const char* name;
    const char* value;
    int32_t start;
    int32_t end;
  };
  // The leading unit word is optional, and the total after '/' is not read, so '*' or no total at
  // all is accepted.
  const Row rows[] = {
      {"full", "bytes 0-499/1234", 0, 499},
      {"unknown length", "bytes 500-999/*", 500, 999},
      {"no length", "bytes 1-2", 1, 2},
      {"no unit", "7-8/9", 7, 8},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    int32_t start = -1;
    int32_t end = -1;
    ParseContentRange(row.value, start, end);
    EXPECT_EQ(start, row.start);
    EXPECT_EQ(end, row.end);
  }
}

// The client reads no ranges: bounds it cannot read give 0 and 0.
TEST(ParseContentRange, UnreadableBoundsGiveZero) {
  // A start or end that cannot be read, whether too large for 32 bits, '*', letters or missing,
  // sets both bounds to 0, not only the bad one.
  for (const char* value :
       {"bytes 99999999999-1/2", "bytes 1-2147483648/2", "bytes */1234", "bytes a-b/c", "bytes 5"}) {
    SCOPED_TRACE(value);
    int32_t start = -1;
    int32_t end = -1;
    ParseContentRange(value, start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 0);
  }
}

TEST(RangeHeaderValue, WritesTheBoundsThatAreSet) {
  // Zero means unset: both zero write no header, a zero end leaves the range open, and a zero
  // start is still written when an end is set.
  EXPECT_EQ(RangeHeaderValue(0, 0), "");
  EXPECT_EQ(RangeHeaderValue(100, 0), "bytes=100-");
  EXPECT_EQ(RangeHeaderValue(0, 499), "bytes=0-499");
  // The bounds are unsigned and are written in full up to the 32-bit maximum.
  EXPECT_EQ(RangeHeaderValue(4294967295u, 4294967295u), "bytes=4294967295-4294967295");
}

}  // namespace
