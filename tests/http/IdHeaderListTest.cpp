// Reading, setting, folding and unfolding header lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "http/IdHeaderList.h"

namespace {

using Lines = std::vector<std::string>;

// Add is called once per line, in order, so a continuation line stays a separate entry right after
// the header line it continues.
TIdHeaderList ListOf(const Lines& lines) {
  TIdHeaderList list;
  for (const std::string& line : lines) list.Add(line);
  return list;
}

// The WWW-Authenticate value has blanks around it and continues on a tab-led line. The second
// Set-Cookie continues on a space-led line. Content-Type appears twice, and there is one line
// without a colon.
const Lines kResponseHead = {
    "Content-Type: text/html",
    "WWW-Authenticate:  Basic realm=\"x\"  ",
    "\tcharset=y",
    "Set-Cookie: a=1",
    "Set-Cookie: b=2",
    "  path=/",
    "junk line",
    "Empty:",
    "Content-Type: text/plain",
};

TEST(HeaderValue, ReadsTheFirstLineUnfolded) {
  const TIdHeaderList list = ListOf(kResponseHead);
  struct Row {
    const char* name;
    const char* header;
    const char* expected;
  };
  // Each row gives the header name asked for and the value HeaderValue should return. For example,
  // "www-authenticate" should give the value trimmed of its blanks and joined to "charset=y" by
  // one space.
  const Row rows[] = {
      {"exact name", "Content-Type", "text/html"},
      {"other case, first line wins", "content-TYPE", "text/html"},
      {"trimmed and unfolded with a tab", "www-authenticate", "Basic realm=\"x\" charset=y"},
      {"first of several", "Set-Cookie", "a=1"},
      {"missing", "Location", ""},
      {"empty value", "Empty", ""},
      {"a line without a colon has no value", "junk line", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(list.HeaderValue(row.header), row.expected);
  }
}

TEST(HeaderValuesAll, AppendsEveryValueInOrder) {
  const TIdHeaderList list = ListOf(kResponseHead);
  // values starts with "kept", so the result shows that HeaderValuesAll appends after what the
  // list holds instead of clearing it. "b=2 path=/" comes back unfolded from its continuation
  // line.
  TIdHeaderList values = ListOf({"kept"});
  list.HeaderValuesAll("set-cookie", values);
  EXPECT_EQ(values.Lines(), (Lines{"kept", "a=1", "b=2 path=/"}));
}

TEST(SetHeader, ReplacesInPlaceDeletesAndAppends) {
  // The first B header has two continuation lines. SetHeader("b", ...) must replace that line and
  // both continuations with a single line at the same place, spelled with the name as given. The
  // later "B: second" stays.
  TIdHeaderList list = ListOf({"A: 1", "B: 2", " continued", "\tand more", "C: 3", "B: second"});
  list.SetHeader("b", "new");
  EXPECT_EQ(list.Lines(), (Lines{"A: 1", "b: new", "C: 3", "B: second"}));
  // An empty value deletes the header's line instead of writing "A: ".
  list.SetHeader("A", "");
  EXPECT_EQ(list.Lines(), (Lines{"b: new", "C: 3", "B: second"}));
  list.SetHeader("D", "4");
  EXPECT_EQ(list.Lines(), (Lines{"b: new", "C: 3", "B: second", "D: 4"}));
  // An empty value for a header that is not there adds nothing, so the count stays at 4.
  list.SetHeader("Missing", "");
  EXPECT_EQ(list.Count(), 4u);
}

TEST(SetHeader, FoldsAfterBlanksAndCommasOutsideQuotes) {
  struct Row {
    const char* name;
    const char* header;
    const char* value;
    Lines expected;
    const char* unfolded;
  };
  const Row rows[] = {
      {"after a space",
       "A",
       "one two three four five six",
       {"A: one two three", " four five six"},
       "one two three four five six"},
      {"not inside quotes",
       "Q",
       "x \"a b c d e f g h\" y",
       {"Q: x", " \"a b c d e f g h\" y"},
       "x \"a b c d e f g h\" y"},
      {"after a comma", "C", "alpha,beta,gamma,delta", {"C: alpha,beta,gamma,", " delta"}, "alpha,beta,gamma, delta"},
      {"nowhere to fold",
       "D",
       "abcdefghijklmnopqrstuvwxyz",
       {"D: abcdefghijklmnopqrstuvwxyz"},
       "abcdefghijklmnopqrstuvwxyz"},
      {"a long word first",
       "E",
       "abcdefghijklmnopqrstuvwxyz end",
       {"E: abcdefghijklmnopqrstuvwxyz", " end"},
       "abcdefghijklmnopqrstuvwxyz end"},
      {"runs of blanks",
       "F",
       "aaaaaaaaaaaaaa    bbbbbbbbbbbbbbbbbbb   ",
       {"F: aaaaaaaaaaaaaa", " bbbbbbbbbbbbbbbbbbb"},
       "aaaaaaaaaaaaaa bbbbbbbbbbbbbbbbbbb"},
      {"not in the separator", "Long-Header-Name-X", "yy", {"Long-Header-Name-X: yy"}, "yy"},
  };
  // A fold length of 20 fixes the break points. "A: one two three" is 16 characters, and adding "
  // four" would make 21, so the fold comes after "three". "C: alpha,beta,gamma," is exactly 20, so
  // the comma stays on the first line. D has no blank and stays one 29-character line. In F, the
  // runs of blanks collapse and the trailing blanks go.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TIdHeaderList list(20);
    list.SetHeader(row.header, row.value);
    EXPECT_EQ(list.Lines(), row.expected);
    // HeaderValue joins the folded lines back with one blank, so the comma row reads "gamma,
    // delta".
    EXPECT_EQ(list.HeaderValue(row.header), row.unfolded);
  }
}

TEST(SetHeader, FoldsAt78ForANewListAnd1024ForARawList) {
  struct Row {
    const char* name;
    size_t foldLength;
    size_t lineLength;
    size_t expectedLines;
  };
  const Row rows[] = {
      {"new list, 78 characters", TIdHeaderList::kFoldLength, 78, 1},
      {"new list, 79 characters", TIdHeaderList::kFoldLength, 79, 2},
      {"raw list, 1024 characters", TIdHeaderList::kRawFoldLength, 1024, 1},
      {"raw list, 1025 characters", TIdHeaderList::kRawFoldLength, 1025, 2},
  };
  // The default constructor folds at 78.
  EXPECT_EQ(TIdHeaderList().FoldLength, 78u);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // "N: " + a's + " " + b's, so the only place to fold is the middle.
    const size_t half = (row.lineLength - 4) / 2;
    // For lineLength 79: half = 37, giving 37 a's and 38 b's, and 3 + 37 + 1 + 38 = 79.
    const std::string as(half, 'a');
    const std::string bs(row.lineLength - 4 - half, 'b');
    TIdHeaderList list(row.foldLength);
    list.SetHeader("N", as + " " + bs);
    ASSERT_EQ(list.Count(), row.expectedLines);
    if (row.expectedLines == 2) {
      EXPECT_EQ(list[0], "N: " + as);
      EXPECT_EQ(list[1], " " + bs);
    }
    EXPECT_EQ(list.HeaderValue("N"), as + " " + bs);
  }
}

}  // namespace
