/*
 * Each Windows-style call forwards to its POSIX counterpart. On failure it stores the translated
 * error code in a per-thread slot and returns -1, so WSAGetLastError reads it as on Windows.
 * select is rebuilt on poll: the three sets are flattened into one pollfd array in read, write,
 * except order, then rewritten in that same order to the ready sockets. Name lookup goes through
 * getaddrinfo and is repackaged as a per-thread hostent.
 */
#include "http/IdPosixWinsock2.h"

#include <arpa/inet.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "http/IdWinsock2Codes.h"

namespace IdPosixWinsock2 {

namespace {

// Per thread, like the Windows last-error value, so a failure on one thread cannot overwrite the
// code another thread is about to read.
thread_local int lastError = 0;

// Records `code` and returns -1, the failure result the int-returning wrappers pass back;
// gethostbyname also records through it but returns nullptr itself.
int Fail(int code) {
  lastError = code;
  return -1;
}

int FailWithErrno() { return Fail(WinsockCode(errno)); }

struct CodePair {
  int posix;
  int winsock;
};

// EPIPE is a send after the peer reset, which Windows reports as the reset.
const CodePair kCodes[] = {
    {EINTR, 10004},         {EBADF, 10009},        {EACCES, 10013},          {EFAULT, 10014},
    {EINVAL, 10022},        {EMFILE, 10024},       {EWOULDBLOCK, 10035},     {EINPROGRESS, 10036},
    {EALREADY, 10037},      {ENOTSOCK, 10038},     {EDESTADDRREQ, 10039},    {EMSGSIZE, 10040},
    {EPROTOTYPE, 10041},    {ENOPROTOOPT, 10042},  {EPROTONOSUPPORT, 10043}, {ESOCKTNOSUPPORT, 10044},
    {EOPNOTSUPP, 10045},    {EPFNOSUPPORT, 10046}, {EAFNOSUPPORT, 10047},    {EADDRINUSE, 10048},
    {EADDRNOTAVAIL, 10049}, {ENETDOWN, 10050},     {ENETUNREACH, 10051},     {ENETRESET, 10052},
    {ECONNABORTED, 10053},  {ECONNRESET, 10054},   {EPIPE, 10054},           {ENOBUFS, 10055},
    {ENOMEM, 10055},        {EISCONN, 10056},      {ENOTCONN, 10057},        {ESHUTDOWN, 10058},
    {ETOOMANYREFS, 10059},  {ETIMEDOUT, 10060},    {ECONNREFUSED, 10061},    {ELOOP, 10062},
    {ENAMETOOLONG, 10063},  {EHOSTDOWN, 10064},    {EHOSTUNREACH, 10065},    {ENOTEMPTY, 10066},
};

// poll reports POLLHUP and POLLERR even when they are not requested, so these masks count a
// hung-up or failed socket as ready; a closed peer thus wakes a read wait, and the following recv
// returns 0 or the error.
constexpr short kReadEvents = POLLIN | POLLHUP | POLLERR;
constexpr short kWriteEvents = POLLOUT | POLLHUP | POLLERR;

void AddToPoll(std::vector<pollfd>& polled, const fd_set* set, short events) {
  if (set == nullptr) return;
  // Sockets past the 64th are never polled; KeepReady applies the same cap so the entries stay
  // aligned with the sets.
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
  // `next` is shared by the three KeepReady calls and walks the entries in the order AddToPoll
  // pushed them. Example: read {5,7} and write {5} give entries [5 in, 7 in, 5 out]; the read pass
  // uses entries 0 and 1, the write pass entry 2.
  for (unsigned i = 0; i < count; ++i, ++next) {
    // Compacts in place: kept never exceeds i, so a write never overwrites an entry not yet
    // examined.
    if (polled[next].revents & ready) set->fd_array[kept++] = polled[next].fd;
  }
  set->fd_count = kept;
  return static_cast<int>(kept);
}

}  // namespace

int WinsockCode(int posixError) {
  // First match wins; EPIPE and ECONNRESET share one code, as do ENOBUFS and ENOMEM.
  for (const CodePair& pair : kCodes) {
    if (pair.posix == posixError) return pair.winsock;
  }
  return posixError;
}

// POSIX needs no setup: this echoes the requested version, reports a fixed high version and always
// succeeds.
int WSAStartup(uint16_t versionRequested, WSADATA* data) {
  data->wVersion = versionRequested;
  data->wHighVersion = 0x0202;
  return 0;
}

int WSACleanup() { return 0; }

int WSAGetLastError() { return lastError; }

SOCKET socket(int af, int type, int protocol) {
  // SOCK_CLOEXEC keeps the descriptor from passing to programs started by exec.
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
  // nameLength is in and out: the buffer size going in, the size actually written coming out, and
  // unchanged on failure.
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
  // Thread-local so the returned hostent and everything it points to outlive the call without a
  // lock.
  thread_local in_addr address;
  thread_local char* addressList[2];
  thread_local char* noAliases[1];
  thread_local hostent entry;

  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const int result = ::getaddrinfo(name, nullptr, &hints, &found);
  // A success with no result also reaches the default branch: result 0 matches no case and stores
  // kNoData.
  if (result != 0 || found == nullptr) {
    switch (result) {
      case EAI_NONAME:
      case EAI_NODATA:
        Fail(Winsock2::kHostNotFound);
        break;
      case EAI_AGAIN:
        Fail(Winsock2::kTryAgain);
        break;
      case EAI_FAIL:
        Fail(Winsock2::kNoRecovery);
        break;
      default:
        Fail(Winsock2::kNoData);
        break;
    }
    return nullptr;
  }
  // Only the first result is used, and its address is copied out before freeaddrinfo releases the
  // list it points into.
  address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
  ::freeaddrinfo(found);
  addressList[0] = reinterpret_cast<char*>(&address);
  addressList[1] = nullptr;
  noAliases[0] = nullptr;
  // h_name borrows the caller's string and is valid only as long as that string is.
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
    // Negative times are rejected. Microseconds round up, so a short positive wait never becomes a
    // zero-time poll: 1 s and 1500 us give 1000 + 2499/1000 = 1002 ms. A null timeout leaves -1,
    // which poll treats as no limit.
    if (timeout->tv_sec < 0 || timeout->tv_usec < 0) return Fail(Winsock2::kInvalidArgument);
    milliseconds = static_cast<int>(timeout->tv_sec * 1000 + (timeout->tv_usec + 999) / 1000);
  }
  std::vector<pollfd> polled;
  // Each set is polled only for its own event; the first parameter is ignored.
  AddToPoll(polled, readSet, POLLIN);
  AddToPoll(polled, writeSet, POLLOUT);
  AddToPoll(polled, exceptSet, POLLPRI);
  int result;
  do {
    result = ::poll(polled.data(), polled.size(), milliseconds);
  } while (result < 0 && errno == EINTR);
  if (result < 0) return FailWithErrno();
  for (const pollfd& entry : polled) {
    // A single invalid descriptor fails the whole call and leaves all three sets unchanged.
    if (entry.revents & POLLNVAL) return Fail(Winsock2::kNotASocket);
  }
  size_t next = 0;
  return KeepReady(readSet, polled, next, kReadEvents) + KeepReady(writeSet, polled, next, kWriteEvents) +
         KeepReady(exceptSet, polled, next, POLLPRI);
}

int recv(SOCKET s, char* buffer, int length, int flags) {
  ssize_t received;
  do {
    // Interrupted calls are retried; a 0 from ::recv, meaning the peer closed, passes through as
    // 0.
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
