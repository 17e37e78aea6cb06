// Which cookies the store keeps, drops, replaces and sends.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "base/Exception.h"
#include "http/IdCookieManager.h"

namespace {

// Every cookie the fixture sets comes from this host, so the domain checks below are made against
// it.
const std::string kHost = "www.kestrane.example";
// The first date lies far in the future and the second at the Unix epoch, so a cookie either
// outlives the test or has already expired.
constexpr const char* kForever = "expires=Fri, 31 Dec 9999 23:59:59 GMT";
constexpr const char* kPast = "expires=Thu, 01 Jan 1970 00:00:00 GMT";

class CookieStore : public ::testing::Test {
 protected:
  // The target path lies under /cgi-bin/kestrane.exe/, so the paths /, /cgi-bin/ and
  // /cgi-bin/kestrane.exe/ all match it in the tests below.
  CookieStore() { target_.SplitUrl("http://www.kestrane.example/cgi-bin/kestrane.exe/getversion"); }

  void Set(const std::string& line) { manager_.AddCookie(line, kHost); }
  std::string Header(bool tls = false) { return manager_.BuildCookieHeader(target_, tls); }
  // The read lock is held while counting, as every test below does before it reads the collection.
  size_t Count() {
    auto guard = manager_.CookieCollection().LockForReading();
    return manager_.CookieCollection().Count();
  }

  TIdCookieManager manager_;
  TIdURI target_;
};

TEST_F(CookieStore, SendsACookieWithAMatchingPath) {
  Set("session=abc; path=/");
  EXPECT_EQ(Header(), "session=abc");
  // Sent again on the next request of the run.
  EXPECT_EQ(Header(), "session=abc");
}

TEST_F(CookieStore, StoresButNeverSendsACookieWithoutPath) {
  Set("nopath=1");
  EXPECT_EQ(Count(), 1u);
  EXPECT_EQ(Header(), "");
}

TEST_F(CookieStore, DropsACookieForAnotherDomain) {
  Set("a=1; path=/; domain=other.example");
  Set("b=1; path=/; domain=.example");
  Set("c=1; path=/; domain=kestrane.example");
  // A sibling domain, the bare top level .example, and kestrane.example without a leading dot are
  // all refused. Only the dotted parent of the host is accepted.
  EXPECT_EQ(Count(), 0u);
  Set("d=1; path=/; domain=.kestrane.example");
  EXPECT_EQ(Count(), 1u);
  EXPECT_EQ(Header(), "d=1");
}

TEST_F(CookieStore, ReplacesACookieOfTheSameName) {
  Set("a=1; path=/");
  // Names compare without regard to case, so A replaces a. The stored cookie takes the new name,
  // value and path, and its domain is filled in from the host.
  Set("A=2; path=/cgi-bin/");
  EXPECT_EQ(Count(), 1u);
  EXPECT_EQ(Header(), "A=2");
  auto guard = manager_.CookieCollection().LockForReading();
  const TIdNetscapeCookie& stored = *manager_.CookieCollection().Domains().at(0).Cookies.Cookies().at(0);
  EXPECT_EQ(stored.Path, "/cgi-bin/");
  EXPECT_EQ(stored.Domain, kHost);
}

TEST_F(CookieStore, RemovesExpiredCookiesBeforeBuilding) {
  Set(std::string("old=1; path=/; ") + kPast);
  Set("unreadable=1; path=/; expires=someday");
  Set(std::string("kept=1; path=/; ") + kForever);
  // An expiry that cannot be read counts as expired, just like a past one. All three cookies are
  // stored, and building the header removes two of them.
  EXPECT_EQ(Count(), 3u);
  EXPECT_EQ(Header(), "kept=1");
  EXPECT_EQ(Count(), 1u);
}

TEST_F(CookieStore, AMaximumAgeOfZeroExpiresAtOnce) {
  // A zero age still stores the cookie; it is removed only at the next header build.
  Set("m=1; path=/; max-age=0");
  EXPECT_EQ(Count(), 1u);
  EXPECT_EQ(Header(), "");
  EXPECT_EQ(Count(), 0u);
}

TEST_F(CookieStore, AnAbsurdMaximumAgeKeepsTheCookie) {
  Set("forever=1; path=/; max-age=9223372036854775807");
  Set("huge=1; path=/; max-age=99999999999999999999999999");
  // Both ages keep the cookie, whether they fit in 64 bits or overflow it. Among cookies of equal
  // path, the one added later comes first.
  EXPECT_EQ(Header(), "huge=1; forever=1");
}

TEST_F(CookieStore, AReplacementTakesTheNewExpiry) {
  // The usual way to delete a cookie: the same name with a past expiry.
  Set("a=1; path=/");
  // This line replaces the first one, and its past expiry and zero age remove it at the next
  // build.
  Set(std::string("a=deleted; path=/; ") + kPast + "; Max-Age=0");
  EXPECT_EQ(Header(), "");
  EXPECT_EQ(Count(), 0u);

  Set("b=1; path=/; max-age=3600");
  // A positive age replaced by a zero one ends the same way.
  Set("b=2; path=/; max-age=0");
  EXPECT_EQ(Header(), "");
}

TEST_F(CookieStore, BuildsTheHeaderLongestPathFirst) {
  Set("a=1; path=/");
  Set("b=2; path=/cgi-bin/");
  Set("c=3; path=/cgi-bin/kestrane.exe/");
  Set("d=4; path=/");
  Set("other=5; path=/other/");
  Set("case=6; path=/CGI-BIN/");
  Set("empty=; path=/");
  Set("s=7; path=/; secure");
  Set("e=8; path=/; domain=.kestrane.example");
  // c and b come first because their paths are longest. Then d comes before a, since the newer of
  // two equal paths goes first, and e comes last because it is stored under the dotted domain. The
  // other path, /CGI-BIN/ (path case matters), the empty value and, without TLS, the secure cookie
  // are all left out.
  EXPECT_EQ(Header(), "c=3; b=2; d=4; a=1; e=8");
  EXPECT_EQ(Header(true), "c=3; b=2; s=7; d=4; a=1; e=8");
}

TEST_F(CookieStore, SendsOnlyToTheDomainAndHostsInsideIt) {
  Set("host=1; path=/");
  Set("dom=2; path=/; domain=.kestrane.example");
  struct Row {
    const char* url;
    const char* expected;
  };
  // The host-only cookie also reaches a.www and upper-case host names. The dotted cookie reaches
  // any host below kestrane.example but not kestrane.example itself. A name that only shares a
  // text suffix, such as evilwww, gets only the dotted cookie, and a host with .evil appended gets
  // nothing.
  const Row rows[] = {
      {"http://WWW.KESTRANE.EXAMPLE/", "host=1; dom=2"}, {"http://a.www.kestrane.example/", "host=1; dom=2"},
      {"http://other.kestrane.example/", "dom=2"},       {"http://kestrane.example/", ""},
      {"http://evilwww.kestrane.example/", "dom=2"},     {"http://www.kestrane.example.evil/", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.url);
    target_.SplitUrl(row.url);
    EXPECT_EQ(Header(), row.expected);
  }
}

TEST(IsCookieDomainAccepted, FollowsTheRequestHost) {
  struct Row {
    const char* domain;
    const char* host;
    bool accepted;
  };
  // An exact match that ignores case is accepted. A dotted domain is accepted from a host below it
  // only in the same case. A one-label domain such as .example is refused, even with a trailing
  // dot. A partial numeric address and an empty domain are refused too.
  const Row rows[] = {
      {"www.kestrane.example", "www.kestrane.example", true},
      {".kestrane.example", "www.kestrane.example", true},
      {"kestrane.example", "www.kestrane.example", false},
      {".KESTRANE.example", "www.kestrane.example", false},
      {".example", "www.kestrane.example", false},
      {"other.example", "www.kestrane.example", false},
      {".example", "kestrane.example", false},
      {".example.", "kestrane.example.", false},
      {"localhost", "localhost", true},
      {"127.0.0.1", "127.0.0.1", true},
      {".0.0.1", "127.0.0.1", false},
      {"1.2.3.4", "www.a.example", false},
      {".KESTRANE.EXAMPLE", ".kestrane.example", true},
      {"", "", false},
      {"", "www.kestrane.example", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.domain) + " from " + row.host);
    EXPECT_EQ(IsCookieDomainAccepted(row.domain, row.host), row.accepted);
  }
}

TEST(CookieDomainMatches, ComparesWholeNames) {
  struct Row {
    const char* domain;
    const char* host;
    bool matches;
  };
  const Row rows[] = {
      {"www.kestrane.example", "www.kestrane.example", true},
      {"WWW.Kestrane.example", "www.kestrane.example", true},
      {".kestrane.example", "www.kestrane.example", true},
      {"kestrane.example", "www.kestrane.example", true},
      {"kestrane.example", "evilkestrane.example", false},
      {"kestrane.example", "kestrane.example.evil", false},
      {".kestrane.example", "kestrane.example", false},
      {"1.2.3.4", "11.2.3.4", false},
      {"", "www.kestrane.example", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.domain) + " to " + row.host);
    EXPECT_EQ(CookieDomainMatches(row.domain, row.host), row.matches);
  }
}

TEST(TIdCookieManager, TakesBothKindsFromAResponse) {
  TIdHeaderList headers(TIdHeaderList::kRawFoldLength);
  headers.Add("Set-Cookie2: v2=2; Version=1; Path=/; Port=\"80,8080\"");
  headers.Add("set-cookie: v1=1; path=/");
  headers.Add("Content-Type: text/html");
  TIdURI target;
  target.SplitUrl("http://www.kestrane.example/");
  TIdCookieManager manager;
  manager.AddCookies(headers, target);
  // The set-cookie line is stored before the Set-Cookie2 line, though the response lists it
  // second, and the header names the later one first. Content-Type is ignored.
  EXPECT_EQ(manager.BuildCookieHeader(target, false), "v2=2; v1=1");
  auto guard = manager.CookieCollection().LockForReading();
  const auto& cookies = manager.CookieCollection().Domains().at(0).Cookies.Cookies();
  ASSERT_EQ(cookies.size(), 2u);
  const auto* v2 = dynamic_cast<const TIdCookieRFC2965*>(cookies[1]);
  ASSERT_NE(v2, nullptr);
  EXPECT_EQ(v2->PortList, (std::vector<int32_t>{80, 8080}));
}

// The port list is never used: a bad one neither fails the response nor
// loses the cookies after it.
TEST(TIdCookieManager, ABadPortListIsStoredEmpty) {
  TIdHeaderList headers;
  headers.Add("Set-Cookie2: bad=1; Port=\"eighty\"");
  headers.Add("Set-Cookie2: later=2; Port=\"80,99999999999\"");
  TIdURI target;
  target.SplitUrl("http://www.kestrane.example/");
  TIdCookieManager manager;
  manager.AddCookies(headers, target);
  auto guard = manager.CookieCollection().LockForReading();
  const auto& cookies = manager.CookieCollection().Domains().at(0).Cookies.Cookies();
  ASSERT_EQ(cookies.size(), 2u);
  for (const auto* cookie : cookies) {
    const auto* v2 = dynamic_cast<const TIdCookieRFC2965*>(cookie);
    ASSERT_NE(v2, nullptr);
    // A word and a number beyond 32 bits both leave the list empty, unlike a missing Port, which
    // yields 80.
    EXPECT_EQ(v2->PortList, std::vector<int32_t>{});
  }
}

TEST(TIdCookieManager, OnNewCookieMayRefuse) {
  TIdCookieManager manager;
  std::vector<std::string> seen;
  // The callback gets each cookie whose domain passed, with the domain already set to the host,
  // and clearing accept drops that cookie. The foreign cookie is refused before the callback runs,
  // so seen holds two entries.
  manager.OnNewCookie = [&](TIdCookieManager& sender, TIdCookieRFC2109& cookie, bool& accept) {
    EXPECT_EQ(&sender, &manager);
    seen.push_back(cookie.CookieName + "@" + cookie.Domain);
    accept = cookie.CookieName != "refused";
  };
  manager.AddCookie("kept=1; path=/", kHost);
  manager.AddCookie("refused=1; path=/", kHost);
  manager.AddCookie("foreign=1; domain=other.example", kHost);
  EXPECT_EQ(seen, (std::vector<std::string>{"kept@" + kHost, "refused@" + kHost}));
  auto guard = manager.CookieCollection().LockForReading();
  EXPECT_EQ(manager.CookieCollection().Count(), 1u);
}

TEST(TIdCookieManager, HasCeilingsForWhatServersSend) {
  TIdCookieManager manager;
  // "big=" plus kMaxCookieLength characters is four over the limit and is refused. "fits=" plus
  // kMaxCookieLength - 5 characters is exactly kMaxCookieLength and is kept.
  manager.AddCookie("big=" + std::string(TIdCookieManager::kMaxCookieLength, 'x'), kHost);
  manager.AddCookie("fits=" + std::string(TIdCookieManager::kMaxCookieLength - 5, 'x'), kHost);
  {
    auto guard = manager.CookieCollection().LockForReading();
    EXPECT_EQ(manager.CookieCollection().Count(), 1u);
  }
  // A domain holds at most 50; a replacement still gets through.
  for (int i = 0; i < 60; ++i) manager.AddCookie("n" + std::to_string(i) + "=1; path=/", kHost);
  // Of the 60 names, only the first 50 are stored. Replacing n0 takes no new slot, so it still
  // succeeds in a full domain.
  manager.AddCookie("n0=replaced; path=/", kHost);
  {
    auto guard = manager.CookieCollection().LockForReading();
    EXPECT_EQ(manager.CookieCollection().Count(), TIdCookies::kMaxCookiesPerDomain);
    EXPECT_EQ(manager.CookieCollection().Domains().at(0).Cookies.Find("n0")->Value, "replaced");
  }
  // The whole store holds at most 3000.
  for (int host = 0; host < 70; ++host) {
    for (int i = 0; i < 50; ++i) {
      manager.AddCookie("c" + std::to_string(i) + "=1", "h" + std::to_string(host) + ".example");
    }
  }
  auto guard = manager.CookieCollection().LockForReading();
  EXPECT_EQ(manager.CookieCollection().Count(), TIdCookies::kMaxCookies);
}

TEST(TIdCookieManager, ReadersAndAWriterShareTheStore) {
  TIdCookieManager manager;
  TIdURI target;
  target.SplitUrl("http://www.kestrane.example/");
  std::vector<std::thread> readers;
  for (int r = 0; r < 2; ++r) {
    // Two readers build headers while this thread writes. Every header they see is either empty or
    // holds a name=value pair.
    readers.emplace_back([&] {
      for (int i = 0; i < 300; ++i) {
        const std::string header = manager.BuildCookieHeader(target, false);
        ASSERT_TRUE(header.empty() || header.find('=') != std::string::npos);
      }
    });
  }
  for (int i = 0; i < 300; ++i) {
    // i % 40 cycles through 40 names, and the last write to w19 is at i = 299, so w19 ends with
    // the value 299. The gone cookie, last added at i = 294, expires at once and is removed by the
    // build below, so 40 cookies remain.
    manager.AddCookie("w" + std::to_string(i % 40) + "=" + std::to_string(i) + "; path=/", kHost);
    if (i % 7 == 0) manager.AddCookie("gone=1; path=/; max-age=0", kHost);
  }
  for (std::thread& reader : readers) reader.join();
  EXPECT_NE(manager.BuildCookieHeader(target, false).find("w19=299"), std::string::npos);
  auto guard = manager.CookieCollection().LockForReading();
  EXPECT_EQ(manager.CookieCollection().Count(), 40u);
}

}  // namespace
