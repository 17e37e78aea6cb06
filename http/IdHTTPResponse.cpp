/*
 * Turns the header lines of a received response into its fields; ReadResponseHead calls FillFields
 * with the current time once RawHeaders holds the whole head.
 */
#include "http/IdHTTPResponse.h"

#include "http/HttpHeaderValues.h"

void TIdHTTPResponse::FillFields(TDateTime now) {
  const TIdHeaderList& lines = RawHeaders;
  Location = lines.HeaderValue("Location");
  Server = lines.HeaderValue("Server");
  ProxyConnection = lines.HeaderValue("Proxy-Connection");
  // Reset first, so a response without Content-Range never shows the previous one's range.
  ContentRangeStart = 0;
  ContentRangeEnd = 0;
  const std::string range = lines.HeaderValue("Content-Range");
  if (!range.empty()) ParseContentRange(range, ContentRangeStart, ContentRangeEnd);
  // Cleared first because HeaderValuesAll only appends.
  WWWAuthenticate.Clear();
  lines.HeaderValuesAll("WWW-Authenticate", WWWAuthenticate);
  ProxyAuthenticate.Clear();
  lines.HeaderValuesAll("Proxy-Authenticate", ProxyAuthenticate);
  Connection = lines.HeaderValue("Connection");
  ContentVersion = lines.HeaderValue("Content-Version");
  ContentEncoding = lines.HeaderValue("Content-Encoding");
  ContentLanguage = lines.HeaderValue("Content-Language");
  ContentType = lines.HeaderValue("Content-Type");
  ContentLength = ParseContentLength(lines.HeaderValue("Content-Length"));
  // A negative length marks one that is absent or unreadable.
  HasContentLength = ContentLength >= 0;
  Date = InternetStrToLocal(lines.HeaderValue("Date"));
  LastModified = InternetStrToLocal(lines.HeaderValue("Last-Modified"));
  Expires = ExpiresToDateTime(lines.HeaderValue("Expires"), now);
  Pragma = lines.HeaderValue("Pragma");
}
