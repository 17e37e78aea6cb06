#include "http/IdPosixWinsock2.h"

#include <arpa/inet.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace IdPosixWinsock2 {

namespace {

thread_local int lastError = 0;

int Fail(int code) {
  lastError = code;
  return -1;
}

int FailWithErrno() { return Fail(WinsockCode(errno)); }

constexpr short kReadEvents = POLLIN | POLLHUP | POLLERR;
constexpr short kWriteEvents = POLLOUT | POLLHUP | POLLERR;

void AddToPoll(std::vector<pollfd>& polled, const fd_set* set, short events) {
  if (set == nullptr) return;
  for (unsigned i = 0; i < set->fd_count && i < 64; ++i) {
    polled.push_back({set->fd_array[i], events, 0});
  }
}

// Keeps in the set only the sockets whose poll entry reported one of `ready`;
// returns how many stayed.
int KeepReady(fd_set* set, const std::vector<pollfd>& polled, size_t& next, short ready) {
  if (set == nullptr) return 0;
  unsigned kept = 0;
  const unsigned count = set->fd_count < 64 ? set->fd_count : 64;
  for (unsigned i = 0; i < count; ++i, ++next) {
    if (polled[next].revents & ready) set->fd_array[kept++] = polled[next].fd;
  }
  set->fd_count = kept;
  return static_cast<int>(kept);
}

}  // namespace

int WinsockCode(int posixError) {
  switch (posixError) {
    case EINTR: return 10004;
    case EBADF: return 10009;
    case EACCES: return 10013;
    case EFAULT: return 10014;
    case EINVAL: return 10022;
    case EMFILE: return 10024;
    case EWOULDBLOCK: return 10035;
    case EINPROGRESS: return 10036;
    case EALREADY: return 10037;
    case ENOTSOCK: return 10038;
    case EDESTADDRREQ: return 10039;
    case EMSGSIZE: return 10040;
    case EPROTOTYPE: return 10041;
    case ENOPROTOOPT: return 10042;
    case EPROTONOSUPPORT: return 10043;
    case ESOCKTNOSUPPORT: return 10044;
    case EOPNOTSUPP: return 10045;
    case EPFNOSUPPORT: return 10046;
    case EAFNOSUPPORT: return 10047;
    case EADDRINUSE: return 10048;
    case EADDRNOTAVAIL: return 10049;
    case ENETDOWN: return 10050;
    case ENETUNREACH: return 10051;
    case ENETRESET: return 10052;
    case ECONNABORTED: return 10053;
    case ECONNRESET: return 10054;
    case EPIPE: return 10054;  // a send after the peer reset; Windows reports the reset
    case ENOBUFS: return 10055;
    case ENOMEM: return 10055;
    case EISCONN: return 10056;
    case ENOTCONN: return 10057;
    case ESHUTDOWN: return 10058;
    case ETOOMANYREFS: return 10059;
    case ETIMEDOUT: return 10060;
    case ECONNREFUSED: return 10061;
    case ELOOP: return 10062;
    case ENAMETOOLONG: return 10063;
    case EHOSTDOWN: return 10064;
    case EHOSTUNREACH: return 10065;
    case ENOTEMPTY: return 10066;
    default: return posixError;
  }
}

int WSAStartup(uint16_t versionRequested, WSADATA* data) {
  data->wVersion = versionRequested;
  data->wHighVersion = 0x0202;
  return 0;
}

int WSACleanup() { return 0; }

int WSAGetLastError() { return lastError; }

SOCKET socket(int af, int type, int protocol) {
  const int s = ::socket(af, type | SOCK_CLOEXEC, protocol);
  return s < 0 ? FailWithErrno() : s;
}

int bind(SOCKET s, const sockaddr* name, int nameLength) {
  return ::bind(s, name, static_cast<socklen_t>(nameLength)) == 0 ? 0 : FailWithErrno();
}

int connect(SOCKET s, const sockaddr* name, int nameLength) {
  return ::connect(s, name, static_cast<socklen_t>(nameLength)) == 0 ? 0 : FailWithErrno();
}

int getsockname(SOCKET s, sockaddr* name, int* nameLength) {
  socklen_t length = static_cast<socklen_t>(*nameLength);
  if (::getsockname(s, name, &length) != 0) return FailWithErrno();
  *nameLength = static_cast<int>(length);
  return 0;
}

int getpeername(SOCKET s, sockaddr* name, int* nameLength) {
  socklen_t length = static_cast<socklen_t>(*nameLength);
  if (::getpeername(s, name, &length) != 0) return FailWithErrno();
  *nameLength = static_cast<int>(length);
  return 0;
}

hostent* gethostbyname(const char* name) {
  thread_local in_addr address;
  thread_local char* addressList[2];
  thread_local char* noAliases[1];
  thread_local hostent entry;

  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const int result = ::getaddrinfo(name, nullptr, &hints, &found);
  if (result != 0 || found == nullptr) {
    switch (result) {
      case EAI_NONAME:
      case EAI_NODATA: Fail(11001); break;  // WSAHOST_NOT_FOUND
      case EAI_AGAIN: Fail(11002); break;   // WSATRY_AGAIN
      case EAI_FAIL: Fail(11003); break;    // WSANO_RECOVERY
      default: Fail(11004); break;          // WSANO_DATA
    }
    return nullptr;
  }
  address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
  ::freeaddrinfo(found);
  addressList[0] = reinterpret_cast<char*>(&address);
  addressList[1] = nullptr;
  noAliases[0] = nullptr;
  entry.h_name = const_cast<char*>(name);
  entry.h_aliases = noAliases;
  entry.h_addrtype = AF_INET;
  entry.h_length = sizeof address;
  entry.h_addr_list = addressList;
  return &entry;
}

int select(int, fd_set* readSet, fd_set* writeSet, fd_set* exceptSet, const timeval* timeout) {
  int milliseconds = -1;
  if (timeout != nullptr) {
    if (timeout->tv_sec < 0 || timeout->tv_usec < 0) return Fail(10022);
    milliseconds = static_cast<int>(timeout->tv_sec * 1000 + (timeout->tv_usec + 999) / 1000);
  }
  std::vector<pollfd> polled;
  AddToPoll(polled, readSet, POLLIN);
  AddToPoll(polled, writeSet, POLLOUT);
  AddToPoll(polled, exceptSet, POLLPRI);
  int result;
  do {
    result = ::poll(polled.data(), polled.size(), milliseconds);
  } while (result < 0 && errno == EINTR);
  if (result < 0) return FailWithErrno();
  for (const pollfd& entry : polled) {
    if (entry.revents & POLLNVAL) return Fail(10038);
  }
  size_t next = 0;
  return KeepReady(readSet, polled, next, kReadEvents) + KeepReady(writeSet, polled, next, kWriteEvents) +
         KeepReady(exceptSet, polled, next, POLLPRI);
}

int recv(SOCKET s, char* buffer, int length, int flags) {
  ssize_t received;
  do {
    received = ::recv(s, buffer, static_cast<size_t>(length), flags);
  } while (received < 0 && errno == EINTR);
  return received < 0 ? FailWithErrno() : static_cast<int>(received);
}

int send(SOCKET s, const char* buffer, int length, int flags) {
  ssize_t sent;
  do {
    // No SIGPIPE: a send to a closed peer is an error code, as on Windows.
    sent = ::send(s, buffer, static_cast<size_t>(length), flags | MSG_NOSIGNAL);
  } while (sent < 0 && errno == EINTR);
  return sent < 0 ? FailWithErrno() : static_cast<int>(sent);
}

int setsockopt(SOCKET s, int level, int name, const char* value, int length) {
  return ::setsockopt(s, level, name, value, static_cast<socklen_t>(length)) == 0 ? 0 : FailWithErrno();
}

int shutdown(SOCKET s, int how) { return ::shutdown(s, how) == 0 ? 0 : FailWithErrno(); }

int closesocket(SOCKET s) { return ::close(s) == 0 ? 0 : FailWithErrno(); }

uint16_t(htons)(uint16_t value) { return (::htons)(value); }
uint16_t(ntohs)(uint16_t value) { return (::ntohs)(value); }
uint32_t(htonl)(uint32_t value) { return (::htonl)(value); }
uint32_t(ntohl)(uint32_t value) { return (::ntohl)(value); }

}  // namespace IdPosixWinsock2
