// Request composition: the target of the request, the connection it goes
// over and the bytes of its head.
#include <algorithm>
#include <optional>

#include "base/Text.h"
#include "http/IdHTTP.h"
#include "http/IdHTTPException.h"

namespace {

// With HTTP 1.0 these methods make ResolveTarget raise.
bool NeedsHTTP11(TIdHTTPMethod method) {
  return method == TIdHTTPMethod::hmOptions || method == TIdHTTPMethod::hmTrace || method == TIdHTTPMethod::hmPut;
}

// Only these methods send Source as a body and get a Content-Length from its size.
bool HasSource(TIdHTTPMethod method) { return method == TIdHTTPMethod::hmPost || method == TIdHTTPMethod::hmPut; }

}  // namespace

// Merges Request.URL into url_, which keeps the previous request's parts; ChooseConnection then
// reads the host, port and protocol set here.
void TIdHTTP::ResolveTarget() {
  TIdURI given;
  given.SplitUrl(Request.URL);
  // Credentials in the URL replace the request's and stay in Request for later requests.
  if (!given.Username.empty()) {
    Request.Username = given.Username;
    Request.Password = given.Password;
  }
  url_.Username = Request.Username;
  url_.Password = Request.Password;
  url_.Path = JoinPath(url_.Path, given.Path);
  url_.Document = given.Document;
  url_.Params = given.Params;
  // A URL without a host, such as "/next", keeps the previous host.
  if (!given.Host.empty()) url_.Host = given.Host;
  url_.Protocol = given.Protocol.empty() ? "http" : given.Protocol;

  if (!given.Port.empty()) {
    url_.Port = given.Port;
  } else {
    // A URL without a port keeps a port other than the standard ones from the
    // previous request.
    int32_t current = 0;
    if (!TryStrToInt(url_.Port, current)) current = 0;
    if (current == 0 || current == 80 || current == 443) {
      if (SameText(url_.Protocol, "http")) {
        url_.Port = "80";
      } else if (SameText(url_.Protocol, "https")) {
        url_.Port = "443";
      } else {
        throw EIdUnknownProtocol();
      }
    }
  }

  Request.Target = url_.Path + url_.Document + url_.Params;
  // "OPTIONS *" asks about the server itself, so the target drops the path.
  if (Request.Method == TIdHTTPMethod::hmOptions && url_.Document == "*") Request.Target = "*";
  if (ProtocolVersion == TIdHTTPProtocolVersion::pv1_0 && NeedsHTTP11(Request.Method)) {
    throw EIdException("This request method is supported in HTTP 1.1");
  }
  // -1 writes no Content-Length line, so a GET with a Source sends none.
  Request.ContentLength = HasSource(Request.Method) && Request.Source != nullptr ? Request.Source->Size() : -1;
  // Example: host "h" on port 443 is written as "h:443"; only 80 is left out.
  Request.Host = url_.Port == "80" ? url_.Host : url_.Host + ":" + url_.Port;
}

// Picks where the socket connects (the proxy, when one is in use, or the URL's host) and the kind
// of exchange.
TIdHTTPConnectionType TIdHTTP::ChooseConnection() {
  const bool https = SameText(url_.Protocol, "HTTPS");
  std::string host;
  int32_t port = 0;
  TIdHTTPConnectionType kind;
  if (ProxyParams.InUse()) {
    host = ProxyParams.ProxyServer();
    port = ProxyParams.ProxyPort();
    kind = https ? TIdHTTPConnectionType::ctSSLProxy : TIdHTTPConnectionType::ctProxy;
  } else {
    host = url_.Host;
    port = StrToInt(url_.Port);
    kind = https ? TIdHTTPConnectionType::ctSSL : TIdHTTPConnectionType::ctNormal;
  }
  // Another place closes the open connection so the next Connect goes there; the same place keeps
  // it for reuse.
  if (!SameText(Host(), host) || Port() != port) {
    if (IsConnected()) Disconnect();
  }
  // The connection's own place only: through a proxy the target keeps its
  // host and port.
  TIdTCPClient::SetHost(host);
  TIdTCPClient::SetPort(port);
  // The client has no TLS layer.
  if (https) throw EIdIOHandlerPropInvalid();
  return kind;
}

// Order matters: the connection is chosen and opened before the head is written, and the body
// follows the head.
void TIdHTTP::OpenForRequest() {
  Request.ConnectionKind = ChooseConnection();
  const bool viaProxy = Request.ConnectionKind == TIdHTTPConnectionType::ctProxy;
  // Through a plain proxy the request line names the absolute URI.
  if (viaProxy) Request.Target = url_.BuildAbsoluteUri(false, false);
  // HTTP 1.0 keeps a connection only when asked; a Connection value the caller set is left alone.
  if (ProtocolVersion == TIdHTTPProtocolVersion::pv1_0 && Request.Connection.empty()) {
    (viaProxy ? Request.ProxyConnection : Request.Connection) = "keep-alive";
  }

  // A connection the last exchange did not keep alive is closed first.
  if (!IsKeepAlive()) Disconnect();
  PollPeerClosed(false);
  // Bytes that came before the request was written answer no request of
  // ours: the last response was not framed as it claimed. Start afresh
  // rather than read them as the answer to this one.
  if (IsConnected() && InputBuffer().Size() > 0) Disconnect();
  // Records whether this request goes over a connection left from an earlier one.
  connectionReused_ = IsConnected();
  if (!connectionReused_) Connect(ConnectTimeout());

  WriteRequestHead();
  exchangeOpen_ = true;
  if (HasSource(Request.Method) && Request.Source != nullptr) WriteFromStream(*Request.Source);
}

// Example: ReadTimeout 5000 with 2000 ms left gives 2000; ReadTimeout 0 gives all 2000; no
// deadline gives ReadTimeout; no time left raises before connecting.
int32_t TIdHTTP::ConnectTimeout() {
  const std::optional<int64_t> left = MillisecondsLeft();
  if (!left) return ReadTimeout;
  if (*left <= 0) throw EIdReadTimeout();
  return static_cast<int32_t>(ReadTimeout > 0 ? std::min<int64_t>(ReadTimeout, *left) : *left);
}

void TIdHTTP::WriteRequestHead() {
  Request.FillRequestHeaders();
  TIdHeaderList& lines = Request.RawHeaders;
  // An object already present is used as it is, even when its value is empty, in which case
  // SetHeader writes no line.
  if (ProxyParams.Authentication) {
    lines.SetHeader("Proxy-Authorization", ProxyParams.Authentication->Authentication());
  } else if (ProxyParams.BasicAuthentication) {
    ProxyParams.Authentication = std::make_unique<TIdBasicAuthentication>();
    ProxyParams.Authentication->Username = ProxyParams.ProxyUsername;
    ProxyParams.Authentication->Password = ProxyParams.ProxyPassword;
    lines.SetHeader("Proxy-Authorization", ProxyParams.Authentication->Authentication());
  }
  if (CookieManager() != nullptr) {
    // The cookie manager is told whether the exchange uses TLS.
    const bool tls = Request.ConnectionKind == TIdHTTPConnectionType::ctSSL ||
                     Request.ConnectionKind == TIdHTTPConnectionType::ctSSLProxy;
    lines.SetHeader("Cookie", CookieManager()->BuildCookieHeader(url_, tls));
  }

  // The head is buffered as one write; on failure the buffer is cleared so no half-built head is
  // sent with a later write.
  BeginWriteBuffering();
  try {
    WriteLine(std::string(MethodName(Request.Method)) + " " + Request.Target + " HTTP/" +
              (ProtocolVersion == TIdHTTPProtocolVersion::pv1_0 ? "1.0" : "1.1"));
    for (const std::string& line : lines.Lines()) {
      // An empty line in the list would end the head early; only the final empty line ends it.
      if (!line.empty()) WriteLine(line);
    }
    WriteLine("");
  } catch (...) {
    ClearWriteBuffering();
    throw;
  }
  EndWriteBuffering();
}
