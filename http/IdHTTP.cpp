// The component, the exchanges of one call and the status policy.
#include "http/IdHTTP.h"

#include "base/ScopeExit.h"
#include "base/Text.h"
#include "http/HttpHeaderValues.h"
#include "http/IdHTTPException.h"

namespace {

// The message of a status error: the status line as received, bounded and
// printable, as it ends up in a message box. Where the server said nothing
// a person can read (a blank line, or a code without a reason phrase), the
// message still says what went wrong.
std::string StatusErrorText(const std::string& statusLine, int32_t code) {
  const std::string line = Trim(statusLine);
  if (line.empty()) return "The server's answer has no status line.";
  // A trimmed line that ends with its code has no reason phrase, which RFC
  // 9112, section 4, allows.
  const std::string_view afterVersion = std::string_view(line).substr(line.find(' ') + 1);
  if (code >= 0 && afterVersion.find(' ', afterVersion.find_first_not_of(' ')) == std::string_view::npos) {
    return PrintableExcerpt(line) + " (an error status; the server gave no reason)";
  }
  return PrintableExcerpt(statusLine);
}

// The scheme of a URI reference: the text before "://", where the URL is
// split, or else a scheme by RFC 3986, section 3.1 (a letter, then letters,
// digits, "+", "-" or ".", before a ":"); empty for a relative reference.
std::string SchemeOf(std::string_view reference) {
  const size_t slashes = reference.find("://");
  if (slashes != std::string_view::npos) return std::string(reference.substr(0, slashes));
  const size_t colon = reference.find(':');
  if (colon == std::string_view::npos || colon == 0) return std::string();
  const std::string_view scheme = reference.substr(0, colon);
  const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (!isLetter(scheme[0])) return std::string();
  for (const char c : scheme) {
    if (!isLetter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return std::string();
  }
  return std::string(scheme);
}

// Whether a failure on a kept connection means the server closed it: a
// server may do so at any time between responses (RFC 9112, section 9.5).
bool IsConnectionLost(const EIdException& error) {
  return dynamic_cast<const EIdConnClosedGracefully*>(&error) != nullptr ||
         dynamic_cast<const EIdSocketError*>(&error) != nullptr ||
         dynamic_cast<const EIdNotConnected*>(&error) != nullptr ||
         dynamic_cast<const EIdClosedSocket*>(&error) != nullptr;
}

}  // namespace

TIdHTTP::TIdHTTP() {
  url_.Port = "80";
  SetPort(80);
}

TIdHTTP::~TIdHTTP() = default;

void TIdHTTP::SetHost(const std::string& host) {
  TIdTCPClient::SetHost(host);
  url_.Host = host;
}

void TIdHTTP::SetPort(int32_t port) {
  TIdTCPClient::SetPort(port);
  url_.Port = IntToStr(port);
}

void TIdHTTP::SetCookieManager(TIdCookieManager* manager) { cookieManager_.Borrow(manager); }

std::string TIdHTTP::FetchText(const std::string& url) {
  // The body is read straight into the text handed back: no copy of it.
  TStringStream body;
  RunRequest(TIdHTTPMethod::hmGet, url, nullptr, &body);
  return body.TakeText();
}

void TIdHTTP::RunRequest(TIdHTTPMethod method, const std::string& url, TStream* source, TStream* sink) {
  const int32_t bodyStart = sink != nullptr ? sink->Position() : 0;
  redirectCount_ = 0;
  authAttempts_ = 0;
  proxyAuthAttempts_ = 0;
  Request.URL = url;
  Request.Method = method;
  Request.Source = source;
  Response.ContentStream = sink;

  const ScopeExit closeUnlessKeptAlive([this] {
    // A response cut short leaves the connection at an unknown place in the
    // byte stream, whatever its header fields allowed.
    const bool cutShort = exchangeOpen_;
    exchangeOpen_ = false;
    if (!IsKeepAlive() || cutShort) Disconnect();
    ReadDeadline.reset();
  });
  // One deadline for the whole call, redirects and retries included: it
  // starts once the first request is out (the first connect keeps its own
  // limits) and later connects end by it too.
  ReadDeadline.reset();
  for (bool done = false; !done;) {
    ++redirectCount_;
    ResolveTarget();
    StartExchange();
    ReadResponseHead();
    StoreCookies();
    // RFC 9110, section 15.2: interim answers come before the final one and
    // are skipped with their headers. 101 switches to another protocol,
    // which the client never asks for, so it is judged as final.
    while (Response.ResponseCode / 100 == 1 && Response.ResponseCode != 101) {
      ReadStatusLine();
      ReadResponseHead();
      StoreCookies();
    }

    const TIdHTTPWhatsNext next = JudgeResponse();
    exchangeOpen_ = false;
    switch (next) {
      case TIdHTTPWhatsNext::GoToURL:
        if (sink != nullptr) {
          sink->SetPosition(bodyStart);
          sink->SetSize(bodyStart);
        }
        // After a challenge the attempts go on counting, so that a server
        // that closes after every 401 cannot keep the call going forever.
        if (Response.ResponseCode != 401 && Response.ResponseCode != 407) {
          authAttempts_ = 0;
          proxyAuthAttempts_ = 0;
        }
        break;
      case TIdHTTPWhatsNext::RetryWithCredentials:
        --redirectCount_;
        Request.URL = url;
        break;
      case TIdHTTPWhatsNext::Undecided:
        throw EIdException("Undefined situation");
      case TIdHTTPWhatsNext::Done:
        done = true;
        break;
    }
  }
  redirectCount_ = 0;
}

void TIdHTTP::StartExchange() {
  for (bool resent = false;; resent = true) {
    try {
      OpenForRequest();
      if (ResponseTimeout > 0) LimitReadsTo(ResponseTimeout);
      headRoom_ = kMaxResponseHeadSize;
      ReadStatusLine();
      return;
    } catch (const EIdException& error) {
      if (resent || !connectionReused_ || Request.Method != TIdHTTPMethod::hmGet || InputBuffer().Size() > 0 ||
          !IsConnectionLost(error)) {
        throw;
      }
      Disconnect();
    }
  }
}

bool TIdHTTP::IsKeepAlive() {
  const std::string_view status = Response.StatusLine;
  if (status.size() >= 8) {
    const std::string_view version = status.substr(5, 3);
    if (SameText(version, "1.0")) Response.ResponseVersion = TIdHTTPProtocolVersion::pv1_0;
    if (SameText(version, "1.1")) Response.ResponseVersion = TIdHTTPProtocolVersion::pv1_1;
  }
  // Without a status line the connection's next bytes are unknown; after a
  // 101 they are another protocol's.
  bool keep = Response.ResponseCode >= 0 && Response.ResponseCode != 101 && IsConnected();
  if (keep) {
    const auto says = [this](const char* option) {
      return HasListItem(Response.Connection, option) || HasListItem(Response.ProxyConnection, option);
    };
    // RFC 9112, section 9.3: "close" ends the connection; otherwise an
    // HTTP/1.1 answer keeps it, and an HTTP/1.0 one only with
    // "keep-alive". A request sent as HTTP/1.0 asked for "keep-alive", so
    // only an answer that says it too keeps the connection.
    keep = !says("close") && (says("keep-alive") || (ProtocolVersion == TIdHTTPProtocolVersion::pv1_1 &&
                                                     IsHTTP11OrLater(Response.StatusLine)));
  }
  Response.KeepAlive = keep;
  return keep;
}

TIdHTTPWhatsNext TIdHTTP::JudgeResponse() {
  TIdHTTPWhatsNext next = TIdHTTPWhatsNext::Undecided;
  const int32_t code = Response.ResponseCode;

  if ((code / 100 == 3 && code != 304) || !Response.Location.empty()) {
    std::string destination = Response.Location;
    TIdHTTPMethod method = Request.Method;
    if (HandleRedirects && redirectCount_ < RedirectMaximum) {
      bool handled = true;
      if (OnRedirect) OnRedirect(*this, destination, redirectCount_, handled, method);
      if (!handled) RaiseStatusError();
      // Only http is followed, and only as "http://": another scheme would
      // be sent as http to wherever its authority points, a file or ftp
      // location is no answer to this request, and "http:" without an
      // authority is no place at all.
      if (!SchemeOf(destination).empty() && !SameText(std::string_view(destination).substr(0, 7), "http://")) {
        RaiseRedirectError(Format("The server redirected to a location that is not http: '%s'.",
                                  PrintableExcerpt(destination).c_str()));
      }
      next = TIdHTTPWhatsNext::GoToURL;
      Request.URL = destination;
      Request.Method = method;
    } else if (HandleRedirects) {
      // A loop, or a chain too long to be anything else: the call has no
      // answer.
      RaiseRedirectError(Format("The server redirected the request more than %d times.", RedirectMaximum - 1));
    } else {
      next = TIdHTTPWhatsNext::Done;
      bool handled = HandleRedirects;
      if (OnRedirect) OnRedirect(*this, destination, redirectCount_, handled, method);
      if (!handled) RaiseStatusError();
      Response.Location = destination;
    }
    if (IsConnected()) DiscardBody();
    return next;
  }

  bool needCredentials = false;
  if (code / 100 != 2) {
    next = TIdHTTPWhatsNext::GoToURL;
    if (code == 401 || code == 407) {
      const bool proxy = code == 407;
      const int32_t attempts = proxy ? proxyAuthAttempts_ : authAttempts_;
      if (attempts >= AuthRetries || !Authorize(proxy)) {
        std::unique_ptr<TIdAuthentication>& authentication =
            proxy ? ProxyParams.Authentication : Request.Authentication;
        if (authentication) authentication->Reset();
        RaiseStatusError();
      }
      needCredentials = HTTPOptions.contains(TIdHTTPOption::hoInProcessAuth);
    } else {
      RaiseStatusError();
    }
  }
  if (IsConnected()) {
    if (needCredentials) {
      DiscardBody();
      next = TIdHTTPWhatsNext::RetryWithCredentials;
    } else {
      if (code != 204) ReadBody();
      next = TIdHTTPWhatsNext::Done;
    }
  }
  return next;
}

void TIdHTTP::ReadBodyInto(TStream& sink, int32_t timeout) {
  const auto callerDeadline = ReadDeadline;
  TStream* callerSink = Response.ContentStream;
  LimitReadsTo(timeout);
  Response.ContentStream = &sink;
  const ScopeExit restore([&] {
    Response.ContentStream = callerSink;
    ReadDeadline = callerDeadline;
  });
  ReadBody();
}

void TIdHTTP::RaiseStatusError() {
  TStringStream body;
  ReadBodyInto(body, 2000);
  exchangeOpen_ = false;
  throw EIdHTTPProtocolException(Response.ResponseCode, StatusErrorText(Response.StatusLine, Response.ResponseCode),
                                 body.TakeText());
}

void TIdHTTP::RaiseRedirectError(const std::string& message) {
  if (IsConnected()) DiscardBody();
  exchangeOpen_ = false;
  throw EIdHTTPProtocolException(Response.ResponseCode, message, "");
}

void TIdHTTP::DiscardBody() {
  TStringStream thrownAway;
  try {
    ReadBodyInto(thrownAway, 4000);
  } catch (const std::exception&) {
    if (IsConnected()) Disconnect();
  }
}

bool TIdHTTP::Authorize(bool proxy) {
  ++(proxy ? proxyAuthAttempts_ : authAttempts_);
  std::unique_ptr<TIdAuthentication>& authentication = proxy ? ProxyParams.Authentication : Request.Authentication;
  const TIdHeaderList& challenges = proxy ? Response.ProxyAuthenticate : Response.WWWAuthenticate;
  if (!authentication) {
    TIdAuthenticationClass chosen = ChooseAuthenticationClass(challenges);
    if (chosen == nullptr) return false;
    const TIdOnSelectAuthorization& select = proxy ? OnSelectProxyAuthorization : OnSelectAuthorization;
    if (select) select(*this, chosen, challenges);
    if (chosen == nullptr) return false;
    authentication = chosen();
  }
  if (proxy) {
    ProxyParams.ProxyPassword.clear();
    authentication->Reset();
  }

  const TIdOnAuthorization& ask = proxy ? OnProxyAuthorization : OnAuthorization;
  if (!ask) return false;
  std::string& username = proxy ? ProxyParams.ProxyUsername : Request.Username;
  std::string& password = proxy ? ProxyParams.ProxyPassword : Request.Password;
  bool& basic = proxy ? ProxyParams.BasicAuthentication : Request.BasicAuthentication;
  authentication->Username = username;
  authentication->Password = password;
  authentication->SetChallenges(challenges);
  for (;;) {
    switch (authentication->Next()) {
      case TIdAuthWhatsNext::AskTheProgram: {
        bool handled = false;
        ask(*this, *authentication, handled);
        if (!handled) return false;
        basic = true;
        username = authentication->Username;
        password = authentication->Password;
        break;
      }
      case TIdAuthWhatsNext::DoRequest:
        return true;
      case TIdAuthWhatsNext::Fail:
        return false;
    }
  }
}
