// The next request of the HTTP client: its header fields, what it asks for
// and how its header lines are composed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/Stream.h"
#include "http/IdAuthentication.h"
#include "http/IdEntityHeaderInfo.h"

// Each is written in the request line as its word without the "hm".
enum class TIdHTTPMethod { hmHead, hmGet, hmPost, hmOptions, hmTrace, hmPut, hmConnect };

// How an exchange reaches the server: plain TCP to the URL's host, TLS to it,
// plain TCP to a proxy, or TLS through a proxy.
enum class TIdHTTPConnectionType { ctNormal, ctSSL, ctProxy, ctSSLProxy };

// "GET", "POST", ...
const char* MethodName(TIdHTTPMethod method);

class TIdRequestHeaderInfo : public TIdEntityHeaderInfo {
 public:
  TIdRequestHeaderInfo();

  std::string ProxyConnection;
  std::string Host;
  std::string Accept = "text/html, */*";
  std::string AcceptCharSet;
  std::string AcceptEncoding;
  std::string AcceptLanguage;
  std::string From;
  std::string Referer;
  std::string UserAgent = "Mozilla/3.0 (compatible; Kestrane Launcher)";
  // "Range": none while both are 0.
  uint32_t ContentRangeStart = 0;
  uint32_t ContentRangeEnd = 0;
  // For the "Authorization" line.
  std::string Username;
  std::string Password;
  bool BasicAuthentication = false;
};

class TIdHTTPRequest : public TIdRequestHeaderInfo {
 public:
  // Rebuilds RawHeaders from the fields, in the order servers have always
  // seen from this client, one line each (never folded); empty fields write
  // no line. The custom lines follow "Pragma" as they are. "Authorization"
  // comes last: the value of the authentication object, or, with
  // BasicAuthentication and no object (or one whose value is empty), that of
  // a Basic object made from Username and Password and kept.
  void FillRequestHeaders();

  // The URL as given for the current exchange.
  std::string URL;
  // The request line's target: path, document and parameters, or the
  // absolute URI through a proxy.
  std::string Target;
  TIdHTTPMethod Method = TIdHTTPMethod::hmGet;
  // The body of a POST or PUT; not owned.
  TStream* Source = nullptr;
  std::unique_ptr<TIdAuthentication> Authentication;
  TIdHTTPConnectionType ConnectionKind = TIdHTTPConnectionType::ctNormal;
};
