// Reading a cookie line and the text a cookie writes for itself.
#include <gtest/gtest.h>

#include <vector>

#include "base/Exception.h"
#include "http/IdCookie.h"
#include "http/InternetDate.h"

namespace {

// Each row gives an input line, the fields expected after reading it, and the text SelfText writes
// back. A maxAge of -1 means no age was read.
struct Row {
  const char* name;
  const char* line;
  const char* cookieName;
  const char* value;
  const char* path;
  const char* domain;
  const char* expires;
  bool secure;
  int64_t maxAge;
  TIdCookieVariant variant;
  const char* selfText;
};

// Attribute names match regardless of case and the first of a name wins. The value keeps
// everything after the first equals sign. A line of a single piece is not trimmed, but the pieces
// of a longer line are. An expires attribute makes the cookie RFC 2109, and SelfText then writes
// expires and not max-age. Secure counts only as a piece of its own.
const Row kRows[] = {
    {"name and value", "a=b", "a", "b", "", "", "", false, -1, TIdCookieVariant::Netscape, "a=b"},
    {"every attribute", "a=b=c; Path=\"/x\"; Domain=.k.example; Secure; Comment=hi; Version=1", "a", "b=c", "/x",
     ".k.example", "", true, -1, TIdCookieVariant::Netscape,
     "a=b=c; path=/x; domain=.k.example; secure; comment=hi; version=1"},
    {"expires makes it RFC 2109", "a=b; expires=Sun, 06 Nov 1994 08:49:37 GMT; max-age=10", "a", "b", "", "",
     "Sun, 06 Nov 1994 08:49:37 GMT", false, 10, TIdCookieVariant::RFC2109,
     "a=b; expires=Sun, 06 Nov 1994 08:49:37 GMT"},
    {"pieces trimmed", "  a=b ;path=/;  ", "a", "b", "/", "", "", false, -1, TIdCookieVariant::Netscape, "a=b; path=/"},
    {"one piece not trimmed", " a=b ", " a", "b ", "", "", "", false, -1, TIdCookieVariant::Netscape, " a=b "},
    {"no equals sign", "noequals", "noequals", "", "", "", "", false, -1, TIdCookieVariant::Netscape, "noequals="},
    {"max-age not a number", "a=b; max-age=soon", "a", "b", "", "", "", false, -1, TIdCookieVariant::Netscape, "a=b"},
    {"max-age beyond 64 bits", "a=b; max-age=99999999999999999999", "a", "b", "", "", "", false, -1,
     TIdCookieVariant::Netscape, "a=b"},
    {"secure needs a piece of its own", "a=b; secure=1; xsecure", "a", "b", "", "", "", false, -1,
     TIdCookieVariant::Netscape, "a=b"},
    {"first attribute of a name wins", "a=b; path=/1; PATH=/2", "a", "b", "/1", "", "", false, -1,
     TIdCookieVariant::Netscape, "a=b; path=/1"},
};

TEST(TIdCookieRFC2109, ReadsTheLine) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    TIdCookieRFC2109 cookie;
    cookie.SetCookieText(row.line);
    // CookieText gives back the line exactly as it was set.
    EXPECT_EQ(cookie.CookieText(), row.line);
    EXPECT_EQ(cookie.CookieName, row.cookieName);
    EXPECT_EQ(cookie.Value, row.value);
    EXPECT_EQ(cookie.Path, row.path);
    EXPECT_EQ(cookie.Domain, row.domain);
    EXPECT_EQ(cookie.Expires, row.expires);
    EXPECT_EQ(cookie.Secure, row.secure);
    EXPECT_EQ(cookie.MaxAge, row.maxAge);
    EXPECT_EQ(cookie.Variant, row.variant);
    EXPECT_EQ(cookie.SelfText(), row.selfText);
  }
}

TEST(TIdCookieRFC2109, TurnsAMaximumAgeIntoAnExpiry) {
  const TDateTime before = Now();
  TIdCookieRFC2109 cookie;
  cookie.SetCookieText("a=b; max-age=3600");
  EXPECT_EQ(cookie.MaxAge, 3600);
  EXPECT_EQ(cookie.Variant, TIdCookieVariant::Netscape);
  // Max-age alone leaves the cookie Netscape, but an expiry equal to the time of reading plus 3600
  // seconds is written in Internet date form. The two checks bound it between the times before and
  // after the call. Multiplying a difference in days by 86400 gives seconds.
  const TDateTime expiry = InternetStrToLocal(cookie.Expires);
  // In seconds, with room for rounding: the 32-bit build keeps doubles in
  // wider registers at times.
  EXPECT_GT((expiry - IncSeconds(before, 3600)) * 86400, -0.01);
  EXPECT_GT((IncSeconds(Now(), 3600) - expiry) * 86400, -0.01);
  EXPECT_EQ(cookie.SelfText(), "a=b; expires=" + cookie.Expires);

  // An absurd age ends on the last day the client can write.
  cookie.SetCookieText("a=b; max-age=9223372036854775807");
  // An age that would run past the largest date is clamped to kMaxDateTime.
  EXPECT_EQ(cookie.Expires, DateTimeToInternetStr(kMaxDateTime));
  EXPECT_NE(cookie.Expires.find(" 31 Dec 9999 23:59:59 "), std::string::npos);
}

TEST(TIdCookieRFC2109, ReadsAnUnchangedTextOnlyOnce) {
  TIdCookieRFC2109 cookie;
  cookie.SetCookieText("a=b; path=/");
  cookie.Path = "/changed";
  cookie.SetCookieText("a=b; path=/");
  // Setting the same text again leaves the changed field alone; only a different text is read
  // again.
  EXPECT_EQ(cookie.Path, "/changed");
  cookie.SetCookieText("a=c; path=/");
  EXPECT_EQ(cookie.Path, "/");
}

TEST(TIdCookieRFC2965, ReadsItsOwnAttributes) {
  struct PortRow {
    const char* name;
    const char* line;
    std::vector<int32_t> ports;
  };
  // A missing Port, a Port with no value, or an empty quoted list gives 80. A quoted list drops
  // blanks and empty items. An unquoted value, a lone quote, a non-integer or an item beyond 32
  // bits empties the list; 4294967376 is 2^32 + 80.
  const PortRow rows[] = {
      {"no port", "a=b", {80}},
      {"port without value", "a=b; Port", {80}},
      {"empty quoted list", "a=b; Port=\"\"", {80}},
      {"quoted list", "a=b; Port=\" 80 , 8080,,81\"", {80, 8080, 81}},
      {"unquoted value", "a=b; Port=8080", {}},
      {"a lone quote", "a=b; Port=\"", {}},
      {"an item that is no integer", "a=b; Port=\"80,http\"", {}},
      {"an item beyond 32 bits", "a=b; Port=\"80,4294967376\"", {}},
  };
  for (const PortRow& row : rows) {
    SCOPED_TRACE(row.name);
    TIdCookieRFC2965 cookie;
    cookie.SetCookieText(row.line);
    EXPECT_EQ(cookie.PortList, row.ports);
  }
  TIdCookieRFC2965 cookie;
  cookie.SetCookieText(
      "a=b; Version=1; Discard; CommentURL=http://c.example/why; expires=Sun, 06 Nov 1994 08:49:37 GMT");
  EXPECT_TRUE(cookie.Discard);
  EXPECT_EQ(cookie.CommentURL, "http://c.example/why");
  EXPECT_EQ(cookie.Version, "1");
  // With Version=1 the cookie is RFC 2965, even though an expires attribute is present.
  EXPECT_EQ(cookie.Variant, TIdCookieVariant::RFC2965);
}

}  // namespace
