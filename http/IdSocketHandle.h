// One socket with the addresses of its two ends. Owns the socket: it is
// closed when the handle is closed or destroyed.
#pragma once

#include <cstdint>
#include <string>

#include "http/IdStack.h"

class TIdSocketHandle {
 public:
  TIdSocketHandle() = default;
  ~TIdSocketHandle() { CloseSocket(); }
  TIdSocketHandle(const TIdSocketHandle&) = delete;
  TIdSocketHandle& operator=(const TIdSocketHandle&) = delete;

  // Forgets the socket without closing it: not allocated, no socket,
  // addresses empty, ports 0.
  void Reset();
  // Closes a previous socket, then creates an IPv4 stream socket. Raises
  // EIdInvalidSocket "Cannot allocate socket." when the library refuses.
  void AllocateSocket();
  // Binds to `ip` (empty: any address) and `port` (0: any), or, when the
  // port is 0 and both ends of the range are set, to the first free port from
  // `max` down to `min`; then reads the local end back. Raises
  // EIdCouldNotBindSocket, EIdInvalidPortRange, EIdCanNotBindPortInRange or
  // the socket error.
  void Bind(const std::string& ip, int32_t port, int32_t min, int32_t max);
  // Connects to PeerIP and PeerPort and reads both ends back; raises the
  // socket error.
  void Connect();
  // When allocated: not allocated any more, shut down for sending (the result
  // ignored) and closed.
  void CloseSocket();

  TIdStackSocketHandle Handle = Winsock2::kInvalidSocket;
  bool Allocated = false;
  std::string IP;
  std::string PeerIP;
  int32_t Port = 0;
  int32_t PeerPort = 0;
  int32_t ClientPortMin = 0;
  int32_t ClientPortMax = 0;
};
