// The sockets of one wait: at most 64, the size of the library's set.
#pragma once

#include <cstdint>

#include "http/IdStack.h"

class TIdSocketList {
 public:
  // Raises EIdStackSetSizeExceeded "Set Size Exceeded." for a 65th socket.
  void Add(TIdStackSocketHandle socket);
  void Clear() { set_.fd_count = 0; }
  int32_t Count() const { return static_cast<int32_t>(set_.fd_count); }
  TIdStackSocketHandle operator[](int32_t index) const { return set_.fd_array[index]; }

  // Waits up to `milliseconds` (-2: no limit) until one of the sockets is
  // readable and keeps only the readable ones. Returns the library's result:
  // the number of readable sockets, 0 after the time ran out, -1 on failure.
  int SelectRead(int32_t milliseconds);

 private:
  Winsock2::FdSet set_{};
};
