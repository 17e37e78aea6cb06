// How a stored value becomes an integer, on both targets.
#include <gtest/gtest.h>

#include "profile/IniFile.h"
#include "profile/ParseIntegerOr.h"

namespace {

// No row's text parses to this value, so a row that expects it shows that the text was rejected
// and the fallback returned.
constexpr int32_t kDefault = 4242;

// One case of the shared table: expected is either the parsed value or kDefault when the text is
// refused.
struct Row {
  const char* name;
  const char* text;
  int32_t expected;
};

// ReadProfileInt and ParseIntegerOr both use this table, so they must agree. Hex is taken after
// 0x, 0X, $, x or X and may use all 32 bits, wrapping to negative: "$FFFFFFFF" gives -1. A sign is
// allowed only before decimal digits. Leading spaces are skipped, but tabs and any trailing
// characters are not. Decimal values must fit in int32.
const Row kRows[] = {
    {"0x prefix", "0x1F", 31},
    {"0X prefix, lower digits", "0X1f", 31},
    {"dollar", "$1F", 31},
    {"x", "x1F", 31},
    {"X", "X1f", 31},
    {"0x alone", "0x", kDefault},
    {"0X alone", "0X", kDefault},
    {"dollar alone", "$", kDefault},
    {"x alone", "x", kDefault},
    {"no octal", "010", 10},
    {"zero", "0", 0},
    {"minus zero", "-0", 0},
    {"plus", "+5", 5},
    {"minus blank five", "- 5", kDefault},
    {"signed dollar", "-$5", kDefault},
    {"signed 0x", "-0x5", kDefault},
    {"max", "2147483647", 2147483647},
    {"max + 1", "2147483648", kDefault},
    {"min", "-2147483648", INT32_MIN},
    {"min - 1", "-2147483649", kDefault},
    {"ten digits over", "9999999999", kDefault},
    {"all ones", "$FFFFFFFF", -1},
    {"sign bit", "$80000000", INT32_MIN},
    {"leading zero hex", "$0FFFFFFFF", -1},
    {"33 bits", "$100000000", kDefault},
    {"0x with all ones", "0xFFFFFFFF", -1},
    {"trailing letters", "12abc", kDefault},
    {"decimal point", "1.0", kDefault},
    {"exponent", "1e3", kDefault},
    {"trailing blank", "7 ", kDefault},
    {"leading blank", " 7", 7},
    {"leading blanks then hex", "  0x10", 16},
    {"tab is no blank", "\t7", kDefault},
    {"empty", "", kDefault},
    {"blanks only", "   ", kDefault},
    {"bad hex digit", "$1G", kDefault},
    {"binary junk", "\x01\xff\x80", kDefault},
};

// A store whose text operation answers one fixed value and records what was
// written: the typed operations must reach it through the virtual slot.
class OneValueStore : public TCustomIniFile {
 public:
  // The text, section, erase and update operations are all overridden here, so the typed
  // operations of the base can reach the value only through them.
  OneValueStore() : TCustomIniFile(L"memory") {}
  std::string value;
  std::string written;

  // Checks that the typed reads pass an empty fallback: the default is applied after parsing, and
  // the empty text itself parses to the default.
  std::string ReadProfileText(const std::string&, const std::string&, const std::string& fallback) override {
    EXPECT_EQ(fallback, "");
    return value;
  }
  void WriteProfileText(const std::string&, const std::string&, const std::string& text) override { written = text; }
  std::vector<std::string> ReadSection(const std::string&) override { return {}; }
  std::vector<std::string> ReadSections() override { return {}; }
  std::vector<std::string> ReadSectionValues(const std::string&) override { return {}; }
  void EraseSection(const std::string&) override {}
  void DeleteKey(const std::string&, const std::string&) override {}
  void UpdateFile() override {}
};

// Every row of the table goes through the typed read, which must give the same result as
// ParseIntegerOr.
TEST(ReadProfileInt, Table) {
  OneValueStore store;
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    store.value = row.text;
    EXPECT_EQ(store.ReadProfileInt("config", "TITLELOOPS", kDefault), row.expected);
  }
}

// A flag is a parsed integer that is not zero. Text that does not parse, such as "true", "yes" or
// "", gives the fallback, so "true" with fallback false reads as false.
TEST(ReadProfileFlag, NonZeroIsTrueAndJunkGivesTheDefault) {
  const struct {
    const char* text;
    bool fallback;
    bool expected;
  } rows[] = {
      {"1", false, true}, {"2", false, true},  {"-1", false, true},    {"$10", false, true},
      {"0", true, false}, {"00", true, false}, {"true", false, false}, {"yes", true, true},
      {"", true, true},   {"", false, false},  {"0x0", true, false},
  };
  OneValueStore store;
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string("'") + row.text + "'");
    store.value = row.text;
    EXPECT_EQ(store.ReadProfileFlag("config", "CABMODE", row.fallback), row.expected);
  }
}

// Ints are written in signed decimal, INT32_MIN included, and flags as "1" and "0".
TEST(WriteProfileIntAndFlag, TextForms) {
  OneValueStore store;
  const struct {
    int32_t value;
    const char* text;
  } ints[] = {{-1, "-1"}, {0, "0"}, {16, "16"}, {INT32_MIN, "-2147483648"}};
  for (const auto& row : ints) {
    store.WriteProfileInt("config", "TITLELOOPS", row.value);
    EXPECT_EQ(store.written, row.text);
  }
  store.WriteProfileFlag("config", "CABMODE", true);
  EXPECT_EQ(store.written, "1");
  store.WriteProfileFlag("config", "CABMODE", false);
  EXPECT_EQ(store.written, "0");
}

// The bare parser, checked against the same table.
TEST(ParseIntegerOr, Table) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ParseIntegerOr(row.text, kDefault), row.expected);
  }
}

}  // namespace
