// The client end of a TCP connection: the target, the local binding and the
// connect.
#pragma once

#include <cstdint>
#include <string>

#include "http/IdTCPConnection.h"

class TIdTCPClient : public TIdTCPConnection {
 public:
  // Virtual operations in their table-slot order; new ones go after the last.
  virtual void SetHost(const std::string& host) { host_ = host; }
  virtual void SetPort(int32_t port) { port_ = port; }
  virtual void DoOnConnected();
  // Opens the connection to Host and Port, creating an owned
  // TIdIOHandlerSocket when no I/O layer is set. `timeout` -1 or 0: none
  // given, which with the responsiveness hook in use means a sliced connect
  // of at most 120000 ms, and otherwise a plain blocking connect. Raises
  // EIdInvalidPort for a Port outside 1 to 65535 and EIdAlreadyConnected
  // when the layer is open; on any failure the socket is closed and the
  // exception continues (EIdSocketError, EIdConnectException,
  // EIdConnectTimeout, ...).
  virtual void Connect(int32_t timeout = -1);
  // Connects, reads everything until the peer closes, and disconnects.
  virtual std::string ConnectAndGetAll();

  const std::string& Host() const { return host_; }
  int32_t Port() const { return port_; }

  // Local address and port to bind before connecting; empty and 0: any.
  std::string BoundIP;
  int32_t BoundPort = 0;
  // With BoundPort 0 and both set: the first free port from max down to min.
  int32_t BoundPortMin = 0;
  int32_t BoundPortMax = 0;
  TIdNotifyEvent OnConnected;

 private:
  std::string host_;
  int32_t port_ = 0;
};
