// The Windows Sockets error codes that the socket layer acts on by name. The
// host build's socket binding reports the same codes, so they hold on both
// targets.
#pragma once

#include <cstdint>

namespace Winsock2 {

constexpr int32_t kBadFile = 10009;            // WSAEBADF
constexpr int32_t kInvalidArgument = 10022;    // WSAEINVAL
constexpr int32_t kNotASocket = 10038;         // WSAENOTSOCK
constexpr int32_t kAddressInUse = 10048;       // WSAEADDRINUSE
constexpr int32_t kConnectionAborted = 10053;  // WSAECONNABORTED
constexpr int32_t kConnectionReset = 10054;    // WSAECONNRESET
constexpr int32_t kShutDown = 10058;           // WSAESHUTDOWN
constexpr int32_t kNotInitialised = 10093;     // WSANOTINITIALISED
constexpr int32_t kHostNotFound = 11001;       // WSAHOST_NOT_FOUND
constexpr int32_t kTryAgain = 11002;           // WSATRY_AGAIN
constexpr int32_t kNoRecovery = 11003;         // WSANO_RECOVERY
constexpr int32_t kNoData = 11004;             // WSANO_DATA

}  // namespace Winsock2
