/*
 * Decides which domains a response may set cookies for and which stored cookies go to a host.
 * Response cookies are read from their text, given the request host when they name no domain,
 * checked, offered to OnNewCookie and stored. The store owns each cookie in items_, while domains_
 * lists raw pointers to them, so both change together under the write lock.
 */
#include "http/IdCookieManager.h"

#include <algorithm>
#include <mutex>

#include "base/Text.h"

namespace {

constexpr size_t npos = std::string_view::npos;

// Four dot-separated integers from 0 to 255; text after the fourth is
// ignored.
bool IsIPv4(std::string_view text) {
  size_t start = 0;
  for (int field = 0; field < 4; ++field) {
    if (field > 0) {
      if (start == npos) return false;
      ++start;
    }
    const size_t dot = text.find('.', start);
    int32_t value = 0;
    if (!TryStrToInt(text.substr(start, dot == npos ? npos : dot - start), value) || value < 0 || value > 255) {
      return false;
    }
    start = dot;
  }
  return true;
}

// The host from its first "." on, or the whole host when it has none.
std::string_view DomainPart(std::string_view host) {
  const size_t dot = host.find('.');
  return dot == npos ? host : host.substr(dot);
}

// ".example.com" has a dot inside it, ".com" and ".com." do not.
bool HasInnerDot(std::string_view domain) {
  // Searching from index 1 skips a leading dot: ".example.com" finds a dot at 8 with text after
  // it, while ".com." finds one at 4 with nothing after it.
  const size_t dot = domain.find('.', 1);
  return dot != npos && dot + 1 < domain.size();
}

}  // namespace

bool IsCookieDomainAccepted(std::string_view domain, std::string_view host) {
  if (domain.empty()) return false;
  if (IsIPv4(host)) return domain == host;
  if (domain.front() == '.' && !HasInnerDot(domain)) return false;
  if (host.empty() || host.front() != '.') {
    if (domain.front() != '.' && !IsIPv4(domain)) return domain == host;
    return domain == DomainPart(host);
  }
  return SameText(domain, DomainPart(host));
}

bool CookieDomainMatches(std::string_view domain, std::string_view host) {
  if (domain.empty() || host.size() < domain.size()) return false;
  // at is where the domain would begin in the host. For "a.example.com" and "example.com" it is 2
  // and host[1] is a dot; for "badexample.com" it is 3 and host[2] is "d", so there is no match.
  const size_t at = host.size() - domain.size();
  if (!SameText(host.substr(at), domain)) return false;
  return at == 0 || domain.front() == '.' || host[at - 1] == '.';
}

TIdNetscapeCookie* TIdCookieList::Find(std::string_view name) const {
  for (TIdNetscapeCookie* cookie : cookies_) {
    if (SameText(cookie->CookieName, name)) return cookie;
  }
  return nullptr;
}

void TIdCookies::Store(std::unique_ptr<TIdCookieRFC2109> cookie) {
  std::unique_lock guard(lock_);
  auto entry = std::find_if(domains_.begin(), domains_.end(),
                            [&](const DomainEntry& e) { return SameText(e.Domain, cookie->Domain); });
  // A cookie of the same name is replaced before the ceilings are checked, so a full store still
  // takes replacements.
  if (entry != domains_.end()) {
    if (TIdNetscapeCookie* existing = entry->Cookies.Find(cookie->CookieName)) {
      // Rereading the new cookie's SelfText gives the stored one its expiry too. The variant is
      // copied afterwards because the stored cookie's own LoadAttributes sets it.
      existing->SetCookieText(cookie->SelfText());
      existing->Variant = cookie->Variant;
      return;
    }
  }
  if (items_.size() >= kMaxCookies) return;
  if (entry == domains_.end()) {
    domains_.push_back(DomainEntry{cookie->Domain, {}});
    entry = domains_.end() - 1;
  } else if (entry->Cookies.Cookies().size() >= kMaxCookiesPerDomain) {
    return;
  }
  entry->Cookies.Add(cookie.get());
  items_.push_back(std::move(cookie));
}

void TIdCookies::RemoveExpired(TDateTime now) {
  std::unique_lock guard(lock_);
  std::unordered_set<const TIdNetscapeCookie*> expired;
  for (const auto& item : items_) {
    if (!item->Expires.empty() && InternetStrToLocal(item->Expires) < now) expired.insert(item.get());
  }
  if (!expired.empty()) EraseUnlocked(expired);
}

void TIdCookies::Discard(const TIdNetscapeCookie* cookie) {
  std::unique_lock guard(lock_);
  EraseUnlocked({cookie});
}

// Runs with the write lock held. The domain lists drop their pointers before items_ destroys the
// cookies, and a domain entry left empty stays in the index.
void TIdCookies::EraseUnlocked(const std::unordered_set<const TIdNetscapeCookie*>& cookies) {
  for (DomainEntry& entry : domains_) {
    entry.Cookies.RemoveIf([&](const TIdNetscapeCookie* cookie) { return cookies.count(cookie) != 0; });
  }
  items_.erase(
      std::remove_if(items_.begin(), items_.end(), [&](const auto& item) { return cookies.count(item.get()) != 0; }),
      items_.end());
}

void TIdCookieManager::AddCookies(const TIdHeaderList& headers, const TIdURI& requestTarget) {
  TIdHeaderList values;
  headers.HeaderValuesAll("Set-cookie", values);
  for (const std::string& line : values.Lines()) AddCookie(line, requestTarget.Host);
  values.Clear();
  headers.HeaderValuesAll("Set-cookie2", values);
  for (const std::string& line : values.Lines()) AddCookie2(line, requestTarget.Host);
}

void TIdCookieManager::AddCookie(const std::string& line, const std::string& requestHost) {
  Add(std::make_unique<TIdCookieRFC2109>(), line, requestHost);
}

void TIdCookieManager::AddCookie2(const std::string& line, const std::string& requestHost) {
  Add(std::make_unique<TIdCookieRFC2965>(), line, requestHost);
}

void TIdCookieManager::Add(std::unique_ptr<TIdCookieRFC2109> cookie, const std::string& line,
                           const std::string& requestHost) {
  if (line.size() > kMaxCookieLength) return;
  cookie->SetCookieText(line);
  // With the request host as the default, a cookie without a domain is accepted for that exact
  // host only.
  if (cookie->Domain.empty()) cookie->Domain = requestHost;
  if (!IsCookieDomainAccepted(cookie->Domain, requestHost)) return;
  bool accept = true;
  if (OnNewCookie) OnNewCookie(*this, *cookie, accept);
  if (accept) cookies_.Store(std::move(cookie));
}

std::string TIdCookieManager::BuildCookieHeader(const TIdURI& target, bool tls) {
  // RemoveExpired takes the lock for writing itself, so it runs before the read lock below is
  // taken.
  cookies_.RemoveExpired(Now());

  struct Selected {
    std::string path;
    std::string text;
  };
  std::vector<Selected> selected;
  {
    auto guard = cookies_.LockForReading();
    for (const TIdCookies::DomainEntry& entry : cookies_.Domains()) {
      if (!CookieDomainMatches(entry.Domain, target.Host)) continue;
      const std::vector<TIdNetscapeCookie*>& list = entry.Cookies.Cookies();
      for (auto it = list.rbegin(); it != list.rend(); ++it) {
        const TIdNetscapeCookie& cookie = **it;
        if (cookie.Path.empty() || target.Path.compare(0, cookie.Path.size(), cookie.Path) != 0) continue;
        if (cookie.Value.empty() || (cookie.Secure && !tls)) continue;
        selected.push_back({UpperCase(cookie.Path), cookie.CookieName + "=" + cookie.Value});
      }
    }
  }
  // Sorting upper-cased paths in descending order puts "/a/b" before "/a", because a path sorts
  // after any path that starts it. Equal paths keep their gathered order, newest first within a
  // domain.
  std::stable_sort(selected.begin(), selected.end(),
                   [](const Selected& a, const Selected& b) { return a.path > b.path; });
  std::string result;
  for (const Selected& cookie : selected) {
    if (!result.empty()) result += "; ";
    result += cookie.text;
  }
  return result;
}
