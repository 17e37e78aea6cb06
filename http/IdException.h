// The exceptions of the networking classes. Every one derives from
// EIdException; the message is what the user sees, so the texts are fixed.
#pragma once

#include <cstdint>
#include <string>

#include "base/Exception.h"

class EIdException : public Exception {
 public:
  using Exception::Exception;
};

// Not an error the user needs to see by itself; callers catch it where a
// close by the peer is expected.
class EIdSilentException : public EIdException {
 public:
  using EIdException::EIdException;
};

class EIdConnClosedGracefully : public EIdSilentException {
 public:
  EIdConnClosedGracefully() : EIdSilentException("Connection Closed Gracefully.") {}
};

// A failed socket call; the message is TIdStack::SocketErrorText(code).
class EIdSocketError : public EIdException {
 public:
  EIdSocketError(int32_t code, std::string message) : EIdException(std::move(message)), LastError(code) {}
  const int32_t LastError;
};

class EIdTCPConnectionError : public EIdException {
 public:
  using EIdException::EIdException;
};

class EIdNotConnected : public EIdTCPConnectionError {
 public:
  EIdNotConnected() : EIdTCPConnectionError("Not Connected") {}
};

class EIdNotEnoughDataInBuffer : public EIdTCPConnectionError {
 public:
  EIdNotEnoughDataInBuffer() : EIdTCPConnectionError("Not enough data in buffer.") {}
};

class EIdNoDataToRead : public EIdTCPConnectionError {
 public:
  EIdNoDataToRead() : EIdTCPConnectionError("No data to read.") {}
};

class EIdReadTimeout : public EIdException {
 public:
  EIdReadTimeout() : EIdException("Read Timeout") {}
};

class EIdReadLnMaxLineLengthExceeded : public EIdException {
 public:
  EIdReadLnMaxLineLengthExceeded() : EIdException("Max line length exceeded.") {}
};

class EIdConnectTimeout : public EIdException {
 public:
  EIdConnectTimeout() : EIdException("Connect timed out.") {}
};

// A timed connect failed; the message is the one the connect worker met.
class EIdConnectException : public EIdException {
 public:
  using EIdException::EIdException;
};

// A port that TCP cannot address, refused before any connect.
class EIdInvalidPort : public EIdException {
 public:
  explicit EIdInvalidPort(int32_t port);
};

class EIdAlreadyConnected : public EIdException {
 public:
  EIdAlreadyConnected() : EIdException("Already connected.") {}
};

class EIdClosedSocket : public EIdException {
 public:
  EIdClosedSocket() : EIdException("Disconnected.") {}
};

class EIdInvalidSocket : public EIdException {
 public:
  EIdInvalidSocket() : EIdException("Cannot allocate socket.") {}
};

class EIdSocketHandleError : public EIdException {
 public:
  using EIdException::EIdException;
};

class EIdCouldNotBindSocket : public EIdSocketHandleError {
 public:
  EIdCouldNotBindSocket() : EIdSocketHandleError("Could not bind socket. Address and port are already in use.") {}
};

class EIdInvalidPortRange : public EIdSocketHandleError {
 public:
  EIdInvalidPortRange(int32_t min, int32_t max);
};

class EIdCanNotBindPortInRange : public EIdSocketHandleError {
 public:
  EIdCanNotBindPortInRange(int32_t min, int32_t max);
};

class EIdStackError : public EIdException {
 public:
  using EIdException::EIdException;
};

class EIdStackInitializationFailed : public EIdStackError {
 public:
  EIdStackInitializationFailed() : EIdStackError("Winsock Initialization Error.") {}
};

class EIdStackSetSizeExceeded : public EIdStackError {
 public:
  EIdStackSetSizeExceeded() : EIdStackError("Set Size Exceeded.") {}
};

// The socket library could not be loaded, or was called before it was.
// Message: the title alone when the code is 0, otherwise the title, ": " and
// the platform's text for the code.
class EIdWS2StubError : public EIdException {
 public:
  EIdWS2StubError(std::string title, uint32_t code);

  const std::string Title;
  const uint32_t Win32Error;
  const std::string Win32ErrorText;
};

// The platform's text for a system error code, without trailing blanks, line
// breaks and full stops.
std::string SystemErrorText(uint32_t code);
