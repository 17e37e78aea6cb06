// Single header values of requests and responses.
#include <gtest/gtest.h>

#include "base/Exception.h"
#include "http/HttpHeaderValues.h"

namespace {

TEST(ParseStatusCode, ReadsTheCodeAfterTheVersion) {
  struct Row {
    const char* name;
    const char* line;
    int32_t expected;
  };
  const Row rows[] = {
      {"with reason", "HTTP/1.1 200 OK", 200},
      {"without reason", "HTTP/1.1 200", 200},
      {"extra blanks", "HTTP/1.1   404   Not Found", 404},
      {"empty", "", -1},
      {"no space", "HTTP/1.1", -1},
      {"not a number", "HTTP/1.1 OK", -1},
      {"out of range", "HTTP/1.1 99999999999 Big", -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ParseStatusCode(row.line), row.expected);
  }
}

TEST(ParseContentLength, TrimsAndFallsBackToMinusOne) {
  EXPECT_EQ(ParseContentLength(" 5 "), 5);
  EXPECT_EQ(ParseContentLength("0"), 0);
  EXPECT_EQ(ParseContentLength(""), -1);
  EXPECT_EQ(ParseContentLength("five"), -1);
  EXPECT_EQ(ParseContentLength("2147483648"), -1);
  EXPECT_EQ(ParseContentLength("-5"), -5);
}

TEST(ParseContentRange, ReadsStartAndEnd) {
  struct Row {
    const char* name;
    const char* value;
    int32_t start;
    int32_t end;
  };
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

TEST(ParseContentRange, RaisesTheConversionErrorForNumbersThatAreNotIntegers) {
  struct Row {
    const char* name;
    const char* value;
    const char* message;
  };
  const Row rows[] = {
      {"start overflows", "bytes 99999999999-1/2", "'99999999999' is not a valid integer value"},
      {"end overflows", "bytes 1-2147483648/2", "'2147483648' is not a valid integer value"},
      {"unsatisfied range", "bytes */1234", "'*/1234' is not a valid integer value"},
      {"letters", "bytes a-b/c", "'a' is not a valid integer value"},
      {"no end", "bytes 5", "'' is not a valid integer value"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    int32_t start = 0;
    int32_t end = 0;
    try {
      ParseContentRange(row.value, start, end);
      ADD_FAILURE() << "no exception";
    } catch (const EConvertError& error) {
      EXPECT_STREQ(error.what(), row.message);
    }
  }
}

TEST(RangeHeaderValue, WritesTheBoundsThatAreSet) {
  EXPECT_EQ(RangeHeaderValue(0, 0), "");
  EXPECT_EQ(RangeHeaderValue(100, 0), "bytes=100-");
  EXPECT_EQ(RangeHeaderValue(0, 499), "bytes=0-499");
  EXPECT_EQ(RangeHeaderValue(4294967295u, 4294967295u), "bytes=4294967295-4294967295");
}

}  // namespace
