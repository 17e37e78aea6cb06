/*
 * Gives each request method its request-line word, sets the defaults of a request's header info
 * (an HTML content type, lists that never fold), and turns a request's fields into its RawHeaders
 * lines. The Basic authentication object that FillRequestHeaders may create stays in
 * Authentication, so later requests ask it first.
 */
#include "http/IdHTTPRequest.h"

#include "base/Text.h"
#include "http/HttpHeaderValues.h"

const char* MethodName(TIdHTTPMethod method) {
  switch (method) {
    case TIdHTTPMethod::hmHead:
      return "HEAD";
    case TIdHTTPMethod::hmGet:
      return "GET";
    case TIdHTTPMethod::hmPost:
      return "POST";
    case TIdHTTPMethod::hmOptions:
      return "OPTIONS";
    case TIdHTTPMethod::hmTrace:
      return "TRACE";
    case TIdHTTPMethod::hmPut:
      return "PUT";
    case TIdHTTPMethod::hmConnect:
      return "CONNECT";
  }
  // A value outside the listed members gets the empty word.
  return "";
}

TIdRequestHeaderInfo::TIdRequestHeaderInfo() {
  ContentType = "text/html";
  // Both lists keep every header on one line however long its value.
  RawHeaders.FoldLength = TIdHeaderList::kNoFolding;
  CustomHeaders.FoldLength = TIdHeaderList::kNoFolding;
}

void TIdHTTPRequest::FillRequestHeaders() {
  TIdHeaderList& lines = RawHeaders;
  // The list starts empty, so each SetHeader below appends, and an empty field adds nothing.
  lines.Clear();
  lines.SetHeader("Connection", Connection);
  lines.SetHeader("Content-Version", ContentVersion);
  lines.SetHeader("Content-Encoding", ContentEncoding);
  lines.SetHeader("Content-Language", ContentLanguage);
  lines.SetHeader("Content-Type", ContentType);
  // A negative length writes no line; 0 writes "Content-Length: 0".
  if (ContentLength >= 0) lines.SetHeader("Content-Length", IntToStr(ContentLength));
  lines.SetHeader("Cache-control", CacheControl);
  // A date of 0 means unset, here and for Expires and If-Modified-Since.
  if (Date != 0) lines.SetHeader("Date", DateTimeToInternetStr(Date));
  if (Expires != 0) lines.SetHeader("Expires", DateTimeToInternetStr(Expires));
  lines.SetHeader("Pragma", Pragma);
  // A custom line named like a later field (Host, Accept, Authorization, ...) is replaced in place
  // by that field, or deleted when the field is empty; one named like an earlier field stays as a
  // second line.
  for (const std::string& line : CustomHeaders.Lines()) lines.Add(line);
  lines.SetHeader("Proxy-Connection", ProxyConnection);
  lines.SetHeader("Host", Host);
  lines.SetHeader("Accept", Accept);
  lines.SetHeader("Accept-Charset", AcceptCharSet);
  lines.SetHeader("Accept-Encoding", AcceptEncoding);
  lines.SetHeader("Accept-Language", AcceptLanguage);
  lines.SetHeader("From", From);
  lines.SetHeader("Referer", Referer);
  lines.SetHeader("User-Agent", UserAgent);
  if (LastModified != 0) lines.SetHeader("If-Modified-Since", DateTimeToInternetStr(LastModified));
  lines.SetHeader("Range", RangeHeaderValue(ContentRangeStart, ContentRangeEnd));

  // Username and Password are copied into the new object only when it is made, and it replaces
  // (and destroys) an object whose value was empty.
  std::string authorization = Authentication ? Authentication->Authentication() : std::string();
  if (authorization.empty() && BasicAuthentication) {
    Authentication = std::make_unique<TIdBasicAuthentication>();
    Authentication->Username = Username;
    Authentication->Password = Password;
    authorization = Authentication->Authentication();
  }
  lines.SetHeader("Authorization", authorization);
}
