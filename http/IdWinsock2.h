// The socket library, bound at run time. On Windows it is "WS2_32.DLL",
// loaded when the first network component is created; each function is
// looked up by name on its first call and kept. The host build binds the same
// table to the POSIX shims of IdPosixWinsock2.h, which report failures with
// the Windows Sockets codes, so every message is the same on both targets.
#pragma once

#include <string>

#ifdef _WIN32
#include <winsock2.h>
#define ID_WS2_DECLARATION(name) ::name
#else
#include "http/IdPosixWinsock2.h"
#define ID_WS2_DECLARATION(name) IdPosixWinsock2::name
#endif

// Every library function the socket layer calls, in one list.
// clang-format off
#define ID_WINSOCK2_FUNCTIONS(X)                                             \
  X(WSAStartup) X(WSACleanup) X(WSAGetLastError)                             \
  X(socket) X(bind) X(connect) X(getsockname) X(getpeername)                 \
  X(gethostbyname) X(select) X(recv) X(send) X(setsockopt) X(shutdown)       \
  X(closesocket) X(htons) X(ntohs) X(htonl) X(ntohl)
// clang-format on

namespace Winsock2 {

#ifdef _WIN32
using Socket = ::SOCKET;
using FdSet = ::fd_set;
using ::WSADATA;
#else
using Socket = IdPosixWinsock2::SOCKET;
using FdSet = IdPosixWinsock2::fd_set;
using IdPosixWinsock2::WSADATA;
#endif
constexpr Socket kInvalidSocket = static_cast<Socket>(~0);
constexpr int kSocketError = -1;
constexpr int kShutdownSend = 1;  // SD_SEND
constexpr unsigned kFdSetSize = 64;

// The library file; "WS2_32.DLL" unless a test names a missing one before the
// first network component is created.
void SetLibraryName(const std::string& fileName);

// Loads and starts the library (WSAStartup 2.2) once per process. Raises
// EIdWS2StubError when the file cannot be loaded and
// EIdStackInitializationFailed when WSAStartup fails. Clean-up and unloading
// happen at process end.
void Start();

enum class Function {
#define ID_WS2_ENUMERATOR(name) name,
  ID_WINSOCK2_FUNCTIONS(ID_WS2_ENUMERATOR)
#undef ID_WS2_ENUMERATOR
};

// The address of a library function, looked up on its first call. Raises
// EIdWS2StubError "Error on call Winsock2 library function <name>" when the
// library is not loaded (code 10093) or does not have the function.
void (*Address(Function function))();

template <Function F>
struct Signature;
#define ID_WS2_SIGNATURE(name)                        \
  template <>                                         \
  struct Signature<Function::name> {                  \
    using Type = decltype(&ID_WS2_DECLARATION(name)); \
  };
ID_WINSOCK2_FUNCTIONS(ID_WS2_SIGNATURE)
#undef ID_WS2_SIGNATURE

// Calls a library function through the table.
template <Function F, typename... Args>
auto Call(Args... args) {
  return reinterpret_cast<typename Signature<F>::Type>(Address(F))(args...);
}

}  // namespace Winsock2
