// The socket layer object: one per process while any network component
// exists. A facade over the socket library: one thin wrapper per library
// call, the host lookup, the error check and the error texts.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "http/IdWinsock2.h"

using TIdStackSocketHandle = Winsock2::Socket;

// What does not need the library: the error texts, the dotted-quad test and
// the last error code.
class TIdStack {
 public:
  TIdStack() = default;
  virtual ~TIdStack() = default;
  TIdStack(const TIdStack&) = delete;
  TIdStack& operator=(const TIdStack&) = delete;

  // True when the text has four parts (before the first ".", between the
  // first and second, between the second and third, and all of the rest)
  // that each read as an integer from 0 to 255. So 1.2.3, 1.2.3.4.5 and
  // 256.1.1.1 are host names.
  static bool IsDottedQuad(const std::string& text);

  // "Socket Error # <code>" CR LF and the code's text; the text is empty for
  // a code without one, so the message then ends with CR LF.
  static std::string SocketErrorText(int32_t code);

  // The code of the last failure that CheckSocketResult saw.
  int32_t LastError = 0;
};

// The socket layer over the library table of IdWinsock2.h.
class TIdStackWindows : public TIdStack {
 public:
  // Starts the library if this is the first socket layer of the process.
  TIdStackWindows();

  // False for a result other than -1. For -1: the library's last error is
  // stored in LastError; true when it is one of `tolerated`, otherwise it
  // raises EIdSocketError.
  bool CheckSocketResult(int result, std::initializer_list<int32_t> tolerated = {});
  [[noreturn]] void RaiseSocketFailure(int32_t code);

  // "127.0.0.1" for localhost in any letter case and a dotted quad unchanged,
  // both without a lookup; otherwise the first IPv4 address of the name.
  // Raises EIdSocketError when the name has none (11001, "Host not found.").
  std::string LookupHost(const std::string& host);

  // Thin wrappers; each returns the library's result (-1 on failure, with the
  // code for WSGetLastError). Addresses are dotted text.
  TIdStackSocketHandle WSSocket();
  int WSBind(TIdStackSocketHandle socket, const std::string& ip, int32_t port);
  int WSConnect(TIdStackSocketHandle socket, const std::string& ip, int32_t port);
  int WSGetSockName(TIdStackSocketHandle socket, std::string& ip, int32_t& port);
  int WSGetPeerName(TIdStackSocketHandle socket, std::string& ip, int32_t& port);
  int WSSelect(Winsock2::FdSet* readSet, int32_t milliseconds);  // -2: no limit
  int WSRecv(TIdStackSocketHandle socket, void* buffer, int32_t length);
  int WSSend(TIdStackSocketHandle socket, const void* buffer, int32_t length);
  int WSSetNoDelay(TIdStackSocketHandle socket);
  int WSShutdown(TIdStackSocketHandle socket, int how);
  int WSCloseSocket(TIdStackSocketHandle socket);
  int32_t WSGetLastError();
  uint32_t WSHToNL(uint32_t value);
  uint32_t WSNToHL(uint32_t value);
};

// The process's socket layer; exists while the network component count is
// above 0.
TIdStackWindows& GStack();

// The network component count, under one process-wide lock together with the
// creation and freeing of the socket layer. The first component creates the
// socket layer (and so may raise the library's start-up errors, leaving the
// count unchanged); the last one frees it.
void IncNetworkComponents();
void DecNetworkComponents();
