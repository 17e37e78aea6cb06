// The host build's socket library: the Windows Sockets functions the socket
// layer calls, with their Windows signatures, over the POSIX calls. A failure
// stores the Windows Sockets code for the errno (ECONNREFUSED 10061,
// ECONNRESET 10054, a name without an address 11001, ...) for
// WSAGetLastError, so the error texts keyed by those codes apply unchanged.
#pragma once

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <cstdint>

namespace IdPosixWinsock2 {

using SOCKET = int;

struct WSADATA {
  uint16_t wVersion;
  uint16_t wHighVersion;
};

// The Windows layout: a count and up to 64 sockets, which select rewrites to
// the ready ones. Unlike a POSIX fd_set it takes any descriptor number.
struct fd_set {
  unsigned fd_count;
  SOCKET fd_array[64];
};

int WSAStartup(uint16_t versionRequested, WSADATA* data);
int WSACleanup();
int WSAGetLastError();
SOCKET socket(int af, int type, int protocol);
int bind(SOCKET s, const sockaddr* name, int nameLength);
int connect(SOCKET s, const sockaddr* name, int nameLength);
int getsockname(SOCKET s, sockaddr* name, int* nameLength);
int getpeername(SOCKET s, sockaddr* name, int* nameLength);
// The first IPv4 address of the name; the result lives until the calling
// thread's next call. nullptr when there is none.
hostent* gethostbyname(const char* name);
int select(int ignored, fd_set* readSet, fd_set* writeSet, fd_set* exceptSet, const timeval* timeout);
int recv(SOCKET s, char* buffer, int length, int flags);
int send(SOCKET s, const char* buffer, int length, int flags);
int setsockopt(SOCKET s, int level, int name, const char* value, int length);
int shutdown(SOCKET s, int how);
int closesocket(SOCKET s);
// In parentheses: glibc may define the byte-order names as macros.
uint16_t(htons)(uint16_t value);
uint16_t(ntohs)(uint16_t value);
uint32_t(htonl)(uint32_t value);
uint32_t(ntohl)(uint32_t value);

// The Windows Sockets code for an errno value; errno values without a
// Windows Sockets twin are passed on unchanged.
int WinsockCode(int posixError);

}  // namespace IdPosixWinsock2
