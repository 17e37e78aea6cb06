// The exceptions of the HTTP client above the connection.
#pragma once

#include <cstdint>
#include <string>

#include "http/IdException.h"

// A reply that the protocol does not accept; carries the reply code.
class EIdProtocolReplyError : public EIdException {
 public:
  EIdProtocolReplyError(int32_t replyCode, std::string message)
      : EIdException(std::move(message)), ReplyErrorCode(replyCode) {}

  const int32_t ReplyErrorCode;
};

// A status that the client does not accept: the message is the status line as
// received (bounded and printable, and saying what went wrong where the line
// is blank or has no reason phrase), the error text the body the server sent
// with it.
class EIdHTTPProtocolException : public EIdProtocolReplyError {
 public:
  EIdHTTPProtocolException(int32_t replyCode, std::string statusLine, std::string errorText)
      : EIdProtocolReplyError(replyCode, std::move(statusLine)), ErrorMessage(std::move(errorText)) {}

  const std::string ErrorMessage;
};

// A URL of a protocol other than http or https, without a port.
class EIdUnknownProtocol : public EIdException {
 public:
  EIdUnknownProtocol() : EIdException("") {}
};

// An https URL: the client has no TLS layer.
class EIdIOHandlerPropInvalid : public EIdException {
 public:
  EIdIOHandlerPropInvalid() : EIdException("IOHandler value is not valid") {}
};

// A response whose head or body passes the client's ceiling (see TIdHTTP),
// or whose "Content-Length" cannot frame its body. The connection is closed
// before it is raised, since the rest of the response cannot be trusted.
class EIdHTTPResponseError : public EIdException {
 public:
  using EIdException::EIdException;
};
