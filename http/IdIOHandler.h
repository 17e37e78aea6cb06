// The socket I/O layer of a connection: opening, connecting and closing one
// socket, the wait for incoming data, and the raw receive and send.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "base/OwnedOrBorrowed.h"
#include "http/IdComponent.h"
#include "http/IdSocketHandle.h"
#include "http/IdSocksInfo.h"

class TIdIOHandler : public TIdComponent {
 public:
  // Virtual operations in their table-slot order; new ones go after the last.
  virtual void AfterAccept() {}
  virtual void Close() = 0;
  // Connects to `host` and `port` after binding the local end; `timeout`
  // in milliseconds, -1 or 0: none given, -2: no limit.
  virtual void ConnectClient(const std::string& host, int32_t port, const std::string& boundIP, int32_t boundPort,
                             int32_t boundPortMin, int32_t boundPortMax, int32_t timeout) = 0;
  // A socket exists and is allocated.
  virtual bool Connected() = 0;
  virtual void Open() = 0;
  // True when data (or the peer's close) is waiting; -2: no time limit.
  // Raises EIdConnClosedGracefully when there is no socket.
  virtual bool WaitReadable(int32_t milliseconds) = 0;
  // The library's count, -1 on failure. Raise EIdClosedSocket
  // "Disconnected." when the layer is not open.
  virtual int32_t Receive(void* buffer, int32_t length) = 0;
  virtual int32_t Send(const void* buffer, int32_t length) = 0;
  // The clock that the connection's read deadline runs by. A layer that
  // stands in for the network (a fuzz target's) may run its own.
  virtual std::chrono::steady_clock::time_point Now() { return std::chrono::steady_clock::now(); }
};

class TIdIOHandlerSocket : public TIdIOHandler {
 public:
  void Close() override;
  void ConnectClient(const std::string& host, int32_t port, const std::string& boundIP, int32_t boundPort,
                     int32_t boundPortMin, int32_t boundPortMax, int32_t timeout) override;
  bool Connected() override;
  // Creates the socket handle, or resets the one there is.
  void Open() override;
  bool WaitReadable(int32_t milliseconds) override;
  int32_t Receive(void* buffer, int32_t length) override;
  int32_t Send(const void* buffer, int32_t length) override;

  // Null until Open.
  TIdSocketHandle* Binding() { return binding_.get(); }

  // Created on first use and owned, unless another one is assigned.
  TIdSocksInfo& SocksInfo();
  void SetSocksInfo(TIdSocksInfo* socksInfo);

  // False: TCP_NODELAY on each new socket.
  bool UseNagle = true;

 private:
  // Connects on a worker thread while this thread waits in slices, handing
  // them to the responsiveness hook. The worker is joined before this returns
  // or raises.
  void TimedConnect(int32_t timeout);
  // One wait on the socket, then the pump the hook is owed.
  bool WaitOnce(int32_t milliseconds);

  std::unique_ptr<TIdSocketHandle> binding_;
  OwnedOrBorrowed<TIdSocksInfo> socksInfo_;
  // When a wait last pumped, or the last send began the wait for an answer.
  std::chrono::steady_clock::time_point lastPump_;
};
