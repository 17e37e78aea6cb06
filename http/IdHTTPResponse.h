// The last response the HTTP client read: status, header fields and where
// its body goes.
#pragma once

#include <cstdint>
#include <string>

#include "base/Stream.h"
#include "http/IdEntityHeaderInfo.h"

enum class TIdHTTPProtocolVersion { pv1_0, pv1_1 };

class TIdResponseHeaderInfo : public TIdEntityHeaderInfo {
 public:
  std::string Location;
  std::string Server;
  std::string ProxyConnection;
  // Every "WWW-Authenticate" and "Proxy-Authenticate" value, in order.
  TIdHeaderList WWWAuthenticate;
  TIdHeaderList ProxyAuthenticate;
  // "Content-Range"; 0 and 0 without one.
  int32_t ContentRangeStart = 0;
  int32_t ContentRangeEnd = 0;
};

class TIdHTTPResponse : public TIdResponseHeaderInfo {
 public:
  // Sets every field from RawHeaders, the fields of the previous response
  // cleared first. Dates become local date-times (0 when absent or
  // unreadable); an integer "Expires" other than -1 counts seconds from
  // `now`. A value it cannot read never raises: the client uses few of
  // these fields, and a malformed one it does not use must not fail a good
  // answer.
  void FillFields(TDateTime now);

  // The first line of the response as received, without its line end.
  std::string StatusLine;
  // From the status line; -1 when it holds none.
  int32_t ResponseCode = -1;
  // Characters 6 to 8 of the status line, when they are "1.0" or "1.1".
  TIdHTTPProtocolVersion ResponseVersion = TIdHTTPProtocolVersion::pv1_1;
  // The last answer of TIdHTTP::IsKeepAlive.
  bool KeepAlive = false;
  // "Content-Length" was a decimal number.
  bool HasContentLength = false;
  // Receives the body; none: no body is read. Not owned.
  TStream* ContentStream = nullptr;
};
