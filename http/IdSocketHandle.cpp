/*
 * Runs one socket's life over the shared stack: AllocateSocket creates it, Bind and Connect fill
 * in the local and peer addresses from the library, and CloseSocket or the destructor releases it.
 */
#include "http/IdSocketHandle.h"

#include "http/IdException.h"
#include "http/IdWinsock2Codes.h"

void TIdSocketHandle::Reset() {
  Allocated = false;
  Handle = Winsock2::kInvalidSocket;
  IP.clear();
  PeerIP.clear();
  Port = 0;
  PeerPort = 0;
}

void TIdSocketHandle::AllocateSocket() {
  CloseSocket();
  Handle = GStack().WSSocket();
  if (Handle == Winsock2::kInvalidSocket) throw EIdInvalidSocket();
  Allocated = true;
}

void TIdSocketHandle::Bind(const std::string& ip, int32_t port, int32_t min, int32_t max) {
  TIdStackWindows& stack = GStack();
  // A fixed port, or a range with either end 0, gets a single bind; address-in-use there becomes
  // EIdCouldNotBindSocket, and other errors raise the socket error.
  if (port != 0 || min == 0 || max == 0) {
    if (stack.CheckSocketResult(stack.WSBind(Handle, ip, port), {Winsock2::kAddressInUse}))
      throw EIdCouldNotBindSocket();
  } else {
    if (max < min) throw EIdInvalidPortRange(min, max);
    bool bound = false;
    // Tries ports from the top down: min 5000 and max 5002 try 5002, 5001, then 5000, stopping at
    // the first that binds; only address-in-use moves on to the next port.
    for (int32_t candidate = max; candidate >= min && !bound; --candidate) {
      bound = !stack.CheckSocketResult(stack.WSBind(Handle, ip, candidate), {Winsock2::kAddressInUse});
    }
    if (!bound) throw EIdCanNotBindPortInRange(min, max);
  }
  stack.CheckSocketResult(stack.WSGetSockName(Handle, IP, Port));
}

void TIdSocketHandle::Connect() {
  TIdStackWindows& stack = GStack();
  stack.CheckSocketResult(stack.WSConnect(Handle, PeerIP, PeerPort));
  stack.CheckSocketResult(stack.WSGetSockName(Handle, IP, Port));
  stack.CheckSocketResult(stack.WSGetPeerName(Handle, PeerIP, PeerPort));
}

void TIdSocketHandle::CloseSocket() {
  if (!Allocated) return;
  // Cleared first so that a second call, such as the destructor's, does nothing.
  Allocated = false;
  TIdStackWindows& stack = GStack();
  stack.WSShutdown(Handle, Winsock2::kShutdownSend);
  stack.WSCloseSocket(Handle);
}
