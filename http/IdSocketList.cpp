/*
 * Fills the fixed-size set and waits on it for readability.
 */
#include "http/IdSocketList.h"

#include "http/IdException.h"

void TIdSocketList::Add(TIdStackSocketHandle socket) {
  if (set_.fd_count >= Winsock2::kFdSetSize) throw EIdStackSetSizeExceeded();
  set_.fd_array[set_.fd_count++] = socket;
}

int TIdSocketList::SelectRead(int32_t milliseconds) {
  const int result = GStack().WSSelect(&set_, milliseconds);
  // A failed wait empties the set so that no stale sockets remain in it.
  if (result < 0) Clear();
  return result;
}
