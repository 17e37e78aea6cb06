// The cookie store of the HTTP client: the cookies that responses set, kept
// in memory by domain, and the "Cookie" text of a request built from them.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "http/IdCookie.h"
#include "http/IdHeaderList.h"
#include "http/IdURI.h"
#include "http/InternetDate.h"
#include "http/ReadWriteLock.h"

// One domain's cookies in the order they were stored, looked up by name
// without regard to case. The list does not own them.
class TIdCookieList {
 public:
  TIdNetscapeCookie* Find(std::string_view name) const;
  const std::vector<TIdNetscapeCookie*>& Cookies() const { return cookies_; }
  void Add(TIdNetscapeCookie* cookie) { cookies_.push_back(cookie); }
  template <typename Predicate>
  void RemoveIf(Predicate predicate) {
    cookies_.erase(std::remove_if(cookies_.begin(), cookies_.end(), predicate), cookies_.end());
  }

 private:
  std::vector<TIdNetscapeCookie*> cookies_;
};

// Owns the cookies, with an index by domain, under a many-readers,
// one-writer lock. Servers decide how many cookies arrive, so the store has
// ceilings; a cookie beyond them is dropped, a replacement never is.
class TIdCookies {
 public:
  // RFC 6265, section 6.1: at least 50 cookies per domain and 3000 in all.
  static constexpr size_t kMaxCookiesPerDomain = 50;
  static constexpr size_t kMaxCookies = 3000;

  struct DomainEntry {
    std::string Domain;
    TIdCookieList Cookies;
  };

  TIdCookies() = default;
  TIdCookies(const TIdCookies&) = delete;
  TIdCookies& operator=(const TIdCookies&) = delete;

  // Stores the cookie under its domain (looked up without regard to case;
  // a new domain goes to the end of the index). A stored cookie of the same
  // name is read anew from the text the new cookie writes for itself and
  // takes its variant; the new one is then discarded. Takes the lock for
  // writing.
  void Store(std::unique_ptr<TIdCookieRFC2109> cookie);

  // Removes every cookie whose expiry text, read as a local date-time, lies
  // before `now`; an unreadable expiry counts as past. Takes the lock for
  // writing.
  void RemoveExpired(TDateTime now);

  // Removes one stored cookie. Takes the lock for writing.
  void Discard(const TIdNetscapeCookie* cookie);

  // The lock for reading; hold it while looking at Domains() or Count().
  std::shared_lock<TReadWriteLock> LockForReading() const { return std::shared_lock(lock_); }
  const std::vector<DomainEntry>& Domains() const { return domains_; }
  size_t Count() const { return items_.size(); }

 private:
  void EraseUnlocked(const std::unordered_set<const TIdNetscapeCookie*>& cookies);

  mutable TReadWriteLock lock_;
  std::vector<std::unique_ptr<TIdNetscapeCookie>> items_;
  std::vector<DomainEntry> domains_;
};

class TIdCookieManager {
 public:
  // Called for each cookie whose domain was accepted, before it is stored;
  // leaving `accept` false discards it.
  using TOnNewCookieEvent = std::function<void(TIdCookieManager& sender, TIdCookieRFC2109& cookie, bool& accept)>;

  // Longest cookie line taken in (RFC 6265, section 6.1); a longer one is
  // dropped unread.
  static constexpr size_t kMaxCookieLength = 4096;

  TIdCookieManager() = default;
  TIdCookieManager(const TIdCookieManager&) = delete;
  TIdCookieManager& operator=(const TIdCookieManager&) = delete;

  // The cookies of a response: every "Set-cookie" value of `headers` (the
  // name compared without regard to case) in order, then every
  // "Set-cookie2" value, each for the host of `requestTarget` (the request's
  // current target). Raises EConvertError for a "Set-cookie2" port that is
  // not an integer; the cookies before it stay stored.
  void AddCookies(const TIdHeaderList& headers, const TIdURI& requestTarget);
  // One "Set-cookie" value.
  void AddCookie(const std::string& line, const std::string& requestHost);
  // One "Set-cookie2" value.
  void AddCookie2(const std::string& line, const std::string& requestHost);

  // The value of the "Cookie" line of a request to `target` (its host and
  // path); the empty text means no line. Expired cookies are removed first.
  // A cookie is sent when its domain is the host or a domain of it, its
  // path is not empty and starts the target's path, its value is not empty
  // and, when it is secure, the connection is TLS. Longer paths come first.
  std::string BuildCookieHeader(const TIdURI& target, bool tls);

  TIdCookies& CookieCollection() { return cookies_; }

  TOnNewCookieEvent OnNewCookie;

 private:
  void Add(std::unique_ptr<TIdCookieRFC2109> cookie, const std::string& line, const std::string& requestHost);

  TIdCookies cookies_;
};

// Whether a cookie of `domain` may be set by a response from `host`: an IPv4
// host only for itself; a host name for itself (exactly) or for its domain
// part, the host from its first "." on, which must have a dot inside it
// (RFC 2109, section 4.3.2: never ".com").
bool IsCookieDomainAccepted(std::string_view domain, std::string_view host);

// Whether the cookies of `domain` go to `host`: the same name, or a name
// inside that domain, without regard to case ("a.example.com" is inside
// "example.com" and ".example.com", "badexample.com" is not).
bool CookieDomainMatches(std::string_view domain, std::string_view host);
