// Feeds any text to the cookie store as a response's header lines, then
// builds the "Cookie" line. The first line of the input is the request host,
// every further line a raw header line (continuation lines included).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/Exception.h"
#include "http/HttpHeaderValues.h"
#include "http/IdCookieManager.h"
#include "tests/http/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  size_t newline = input.find('\n');
  const std::string host(input.substr(0, newline));

  TIdHeaderList headers(TIdHeaderList::kRawFoldLength);
  while (newline != std::string_view::npos) {
    const size_t start = newline + 1;
    newline = input.find('\n', start);
    headers.Add(std::string(input.substr(start, newline == std::string_view::npos ? newline : newline - start)));
  }

  TIdURI target;
  target.Host = host;
  target.Path = "/";
  TIdCookieManager manager;
  try {
    manager.AddCookies(headers, target);
  } catch (const EConvertError&) {
    // A "Set-cookie2" port that is not an integer.
  }
  // The same response a second time: every cookie now replaces itself.
  try {
    manager.AddCookies(headers, target);
  } catch (const EConvertError&) {
  }
  {
    auto guard = manager.CookieCollection().LockForReading();
    Check(manager.CookieCollection().Count() <= TIdCookies::kMaxCookies);
    for (const TIdCookies::DomainEntry& entry : manager.CookieCollection().Domains()) {
      Check(entry.Cookies.Cookies().size() <= TIdCookies::kMaxCookiesPerDomain);
    }
  }
  for (const bool tls : {false, true}) {
    const std::string header = manager.BuildCookieHeader(target, tls);
    Check(header.size() <= size * 2 + 16);
  }

  // The other values a response head carries.
  int32_t start = 0;
  int32_t end = 0;
  try {
    ParseContentRange(headers.HeaderValue("Content-Range"), start, end);
  } catch (const EConvertError&) {
  }
  ParseContentLength(headers.HeaderValue("Content-Length"));
  ExpiresToDateTime(headers.HeaderValue("Expires"), Now());
  InternetStrToLocal(headers.HeaderValue("Date"));

  // Setting a value folds it; reading it back unfolds it to the same words.
  TIdHeaderList folded(24);
  const std::string value = headers.HeaderValue("Set-Cookie");
  folded.SetHeader("Set-Cookie", value);
  const std::string unfolded = folded.HeaderValue("Set-Cookie");
  Check(unfolded.size() <= value.size() + folded.Count());
  return 0;
}
