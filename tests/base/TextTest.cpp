/*
 * Checks the text helpers: printf-style Format, StrToInt and the EConvertError it raises, the case
 * and trim functions, and PrintableExcerpt, which StrToInt uses for the text inside its message.
 */
#include <gtest/gtest.h>

#include "base/Exception.h"
#include "base/Text.h"

TEST(Format, FillsPrintfStyle) {
  EXPECT_EQ(Format("%s (%s, line %d)", "Invalid", "unit", 1010), "Invalid (unit, line 1010)");
  EXPECT_EQ(Format("%s", ""), "");
  // A 5000-character result comes back whole, so Format does not cut its output at some shorter
  // length.
  EXPECT_EQ(Format("%s", std::string(5000, 'a').c_str()).size(), 5000u);
}

TEST(StrToInt, RaisesTheRuntimeConversionError) {
  EXPECT_EQ(StrToInt("8080"), 8080);
  try {
    StrToInt("80a");
    FAIL() << "no exception";
  } catch (const EConvertError& error) {
    EXPECT_STREQ(error.what(), "'80a' is not a valid integer value");
    EXPECT_EQ(ExceptionClassName(error), "EConvertError");
  }
  // The text may be a server's: it is shown as PrintableExcerpt gives it.
  try {
    // The CR and LF each become '?', and the 302-character text is cut to 200 characters (the 8,
    // two '?' and 197 zeros) before the "..." mark.
    StrToInt("8\r\n" + std::string(300, '0'));
    FAIL() << "no exception";
  } catch (const EConvertError& error) {
    EXPECT_EQ(error.Message(), "'8??" + std::string(197, '0') + "...' is not a valid integer value");
  }
}

TEST(Text, CaseAndTrim) {
  EXPECT_EQ(UpperCase("LocalHost9"), "LOCALHOST9");
  EXPECT_EQ(LowerCase("LocalHost9"), "localhost9");
  EXPECT_TRUE(SameText("Keep-Alive", "keep-alive"));
  EXPECT_EQ(Trim(" \t a b \r\n"), "a b");
}

TEST(PrintableExcerpt, ReplacesControlBytesAndBoundsTheLength) {
  EXPECT_EQ(PrintableExcerpt("Not Found"), "Not Found");
  // CR, LF, NUL and DEL each become '?', while the high byte 0xE4 is kept as it is.
  EXPECT_EQ(PrintableExcerpt(std::string("a\rb\nc\0d\x7f\xe4", 9)), "a?b?c?d?\xe4");
  const std::string exact(kMaxExcerpt, 'x');
  EXPECT_EQ(PrintableExcerpt(exact), exact);
  // Exactly kMaxExcerpt characters pass whole; two more are cut back to kMaxExcerpt and marked
  // with "...".
  EXPECT_EQ(PrintableExcerpt(exact + "yz"), exact + "...");
}
