// The HTTP client component: one request at a time over a TCP connection,
// blocking the calling thread, HTTP/1.0 or HTTP/1.1. FetchText is the call
// the release check makes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/OwnedOrBorrowed.h"
#include "http/IdAuthentication.h"
#include "http/IdCookieManager.h"
#include "http/IdHTTPRequest.h"
#include "http/IdHTTPResponse.h"
#include "http/IdProxyConnectionInfo.h"
#include "http/IdTCPClient.h"
#include "http/IdURI.h"

// Only hoInProcessAuth changes anything; nothing in a URL is ever
// percent-encoded or decoded.
enum class TIdHTTPOption { hoInProcessAuth, hoKeepOrigProtocol, hoForceEncodeParams };
using TIdHTTPOptions = std::set<TIdHTTPOption>;

// The outcome of judging a response.
enum class TIdHTTPWhatsNext { GoToURL, Done, Undecided, RetryWithCredentials };

class TIdHTTP;
// `dest` and `method` may be changed; leaving `handled` false makes the
// redirect an error.
using TIdHTTPOnRedirectEvent =
    std::function<void(TIdHTTP& sender, std::string& dest, int32_t numRedirect, bool& handled, TIdHTTPMethod& method)>;
// May replace the authentication scheme chosen for the challenges.
using TIdOnSelectAuthorization =
    std::function<void(TIdHTTP& sender, TIdAuthenticationClass& authenticationClass, const TIdHeaderList& authInfo)>;
// May fill in the user name and password; leaving `handled` false gives up.
using TIdOnAuthorization = std::function<void(TIdHTTP& sender, TIdAuthentication& authentication, bool& handled)>;

class TIdHTTP : public TIdTCPClient {
 public:
  // Ceiling on the head of one response (status line and header lines,
  // interim "100" responses included), bounded as curl bounds it: every
  // count and size in a response comes from the server. Past it, or past
  // MaxResponseBodySize, EIdHTTPResponseError is raised and the connection
  // closed.
  static constexpr int32_t kMaxResponseHeadSize = 256 * 1024;

  TIdHTTP();
  ~TIdHTTP() override;

  // Also the current target's host and port text.
  void SetHost(const std::string& host) override;
  void SetPort(int32_t port) override;

  // GETs `url` and returns the body, one character per byte. Raises
  // EIdHTTPProtocolException for a status it does not accept (with the
  // settings the program uses: anything but a 2xx without "Location"), and
  // whatever the connection, the URL or the response raise.
  std::string FetchText(const std::string& url);

  // Runs the exchanges of one call: the request, then redirects and
  // authentication retries as the settings allow; with HandleRedirects, a
  // redirect past RedirectMaximum or to a location that is not "http://"
  // raises EIdHTTPProtocolException. `source` is the body of a POST or PUT;
  // the response body goes to `sink` (none: not read). Whatever
  // ends the call, the connection is closed unless the last response allows
  // it to stay open and was read completely.
  void RunRequest(TIdHTTPMethod method, const std::string& url, TStream* source, TStream* sink);

  // Whether the connection stays open after the last response: it is open,
  // the response had a status line and was no 101, its "Connection" (or
  // "Proxy-Connection") did not say "close", and it said "keep-alive" or
  // both the request (pv1_1) and the response were HTTP/1.1. Also records
  // the response's version.
  bool IsKeepAlive();

  // The cookie store in use: the one given, or the one created on the first
  // response while AllowCookies is set; none before that.
  TIdCookieManager* CookieManager() const { return cookieManager_.Get(); }
  // A store that the caller owns; frees one the component made.
  void SetCookieManager(TIdCookieManager* manager);

  // The target the next request's URL is merged into.
  const TIdURI& URL() const { return url_; }

  TIdHTTPProtocolVersion ProtocolVersion = TIdHTTPProtocolVersion::pv1_1;
  TIdHTTPOptions HTTPOptions{TIdHTTPOption::hoForceEncodeParams};
  bool AllowCookies = true;
  bool HandleRedirects = false;
  int32_t RedirectMaximum = 15;
  // Most authentication attempts per call, for a server and for a proxy.
  int32_t AuthRetries = 3;
  // Milliseconds that the whole answer of a call (heads and bodies, every
  // redirect and resend included) may take to arrive, counted from the end
  // of its first request: a server that answers slowly or drips its bytes
  // ends with EIdReadTimeout. 0: no limit.
  int32_t ResponseTimeout = 60000;
  // The longest body a response may bring (an error status's body too). The
  // release check's answer is a line of text, so the default keeps an
  // endless body from taking more than a little memory; a bulk download sets
  // a ceiling sized to it.
  int32_t MaxResponseBodySize = 64 * 1024;
  TIdProxyConnectionInfo ProxyParams;
  TIdHTTPRequest Request;
  TIdHTTPResponse Response;

  TIdHTTPOnRedirectEvent OnRedirect;
  TIdOnSelectAuthorization OnSelectAuthorization;
  TIdOnSelectAuthorization OnSelectProxyAuthorization;
  TIdOnAuthorization OnAuthorization;
  TIdOnAuthorization OnProxyAuthorization;

 protected:
  // Request composition (IdHTTPRequestHead.cpp).

  // Merges Request.URL into the current target and sets the request's
  // target, content length and Host field. Raises EIdUnknownProtocol for a
  // protocol other than http or https without a port, and EIdException for
  // OPTIONS, TRACE or PUT under pv1_0.
  void ResolveTarget();
  // Points the connection at the target's host and port, or at the proxy,
  // closing a connection to another place. Raises EConvertError for a port
  // that is not an integer and EIdIOHandlerPropInvalid for https.
  TIdHTTPConnectionType ChooseConnection();
  // Reuses the open connection when the last response allows it and the
  // peer has not closed it, or connects; then writes the request head and
  // any body.
  void OpenForRequest();
  // ReadTimeout for a connect, but within the call's deadline once that
  // runs (a redirect's or a resend's connect); EIdReadTimeout once it is
  // past.
  int32_t ConnectTimeout();
  // The request line, the header lines and the empty line in one send.
  void WriteRequestHead();
  // OpenForRequest, then the status line. A GET whose kept connection the
  // server closed before a byte of the answer came is sent once more on a
  // new connection.
  void StartExchange();

  // Response reading (IdHTTPResponseReading.cpp).

  // The status line, stored with its code.
  void ReadStatusLine();
  // The header lines up to the empty line, then the fields. A close by the
  // peer after the first header line ends the head (the connection closed);
  // before it, EIdConnClosedGracefully continues.
  void ReadResponseHead();
  // The body into Response.ContentStream: the chunks of a chunked body
  // (after which a response that also gave a length closes the
  // connection), "Content-Length" bytes, or everything until the peer
  // closes when there is neither; nothing for the responses that have no
  // body. A close before a counted body or a chunk is complete raises
  // EIdConnClosedGracefully; a transfer coding other than chunked, a length
  // that is not a decimal number or lengths that differ raise
  // EIdHTTPResponseError.
  void ReadBody();
  // Takes the response's cookies into the store, creating it first when
  // AllowCookies is set and there is none.
  void StoreCookies();

  // Status policy (IdHTTP.cpp).

  // What the response means for the call; reads its body. May raise the
  // status error.
  TIdHTTPWhatsNext JudgeResponse();
  // Reads the body as text, all of it within 2000 ms, and raises
  // EIdHTTPProtocolException with it. A failure of that read (EIdReadTimeout
  // after the 2000 ms) continues instead.
  [[noreturn]] void RaiseStatusError();

 private:
  // Answers a 401 (or, with `proxy`, a 407) challenge; false when the
  // request cannot be retried with credentials.
  bool Authorize(bool proxy);
  // Reads the body away and raises EIdHTTPProtocolException with `message`:
  // a redirect the call will not follow.
  [[noreturn]] void RaiseRedirectError(const std::string& message);
  // Reads the body into a throw-away buffer within 4000 ms; a failure closes
  // the connection, whose next bytes are then unknown.
  void DiscardBody();
  // Reads the body into `sink` in place of the caller's, all of it within
  // `timeout` milliseconds; the caller's sink and deadline are restored
  // afterwards.
  void ReadBodyInto(TStream& sink, int32_t timeout);

  // The longest line the response may hold.
  int32_t LineLimit() const;
  // A line of the response, at most LineLimit long; EIdConnClosedGracefully
  // when the close cuts it short.
  std::string ReadResponseLine();
  // A line of the response head, charged to what the head may still take.
  std::string ReadHeadLine();
  // Reads a chunked body into `sink`, up to the end of its trailer section.
  // Chunk data longer than its size is EIdHTTPResponseError.
  void ReadChunkedBody(TStream& sink);
  // The size of the next chunk; a size line without a hexadecimal size is
  // EIdHTTPResponseError.
  int32_t ReadChunkSize();
  // The body length that the "Content-Length" values give; a value that is
  // not a decimal number, or values that differ, are EIdHTTPResponseError.
  int32_t BodyLength(const std::vector<std::string>& lengths);
  // Reads `count` bytes of body into `sink`, charged to what the body may
  // still take.
  void ReadCountedBody(TStream& sink, int32_t count);
  // Closes the connection and raises the error of a body past
  // MaxResponseBodySize.
  [[noreturn]] void RaiseBodyTooLong();
  // Closes the connection and raises EIdHTTPResponseError with `message`.
  [[noreturn]] void RaiseResponseError(const std::string& message);

  TIdURI url_;
  OwnedOrBorrowed<TIdCookieManager> cookieManager_;

  // Per call.
  int32_t redirectCount_ = 0;
  int32_t authAttempts_ = 0;
  int32_t proxyAuthAttempts_ = 0;
  // The last request went out on a connection kept from an earlier one.
  bool connectionReused_ = false;
  // A request was written whose response has not been read to its end.
  bool exchangeOpen_ = false;
  // What the current response may still bring.
  int32_t headRoom_ = 0;
  int32_t bodyRoom_ = 0;
};
