/*
 * Turns socket-library results into dotted text, host-order ports and exceptions for the
 * connection code. TIdStackWindows takes IPv4 text and ports, builds or reads sockaddr_in values,
 * and calls through Winsock2::Call. CheckSocketResult and RaiseSocketFailure turn a failed call
 * into EIdSocketError, carrying the library's code and a text from the table. One stack object is
 * shared by the process: the first IncNetworkComponents creates it, and the DecNetworkComponents
 * that brings the count back to zero destroys it. GStack is usable only in between.
 */
#include "http/IdStack.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include "base/Text.h"
#include "http/IdException.h"
#include "http/IdWinsock2Codes.h"

namespace {

struct ErrorText {
  int32_t code;
  const char* text;
};

// Looked up by SocketErrorText; a code that is not listed gets an empty text after its number.
const ErrorText kErrorTexts[] = {
    {10004, "Interrupted system call."},
    {10009, "Bad file number."},
    {10013, "Access denied."},
    {10014, "Bad address."},
    {10022, "Invalid argument."},
    {10024, "Too many open files."},
    {10035, "Operation would block. "},
    {10036, "Operation now in progress."},
    {10037, "Operation already in progress."},
    {10038, "Socket operation on non-socket."},
    {10039, "Destination address required."},
    {10040, "Message too long."},
    {10041, "Protocol wrong type for socket."},
    {10042, "Bad protocol option."},
    {10043, "Protocol not supported."},
    {10044, "Socket type not supported."},
    {10045, "Operation not supported on socket."},
    {10046, "Protocol family not supported."},
    {10047, "Address family not supported by protocol family."},
    {10048, "Address already in use."},
    {10049, "Cannot assign requested address."},
    {10050, "Network is down."},
    {10051, "Network is unreachable."},
    {10052, "Net dropped connection or reset."},
    {10053, "Software caused connection abort."},
    {10054, "Connection reset by peer."},
    {10055, "No buffer space available."},
    {10056, "Socket is already connected."},
    {10057, "Socket is not connected."},
    {10058, "Cannot send or receive after socket is closed."},
    {10059, "Too many references, cannot splice."},
    {10060, "Connection timed out."},
    {10061, "Connection refused."},
    {10062, "Too many levels of symbolic links."},
    {10063, "File name too long."},
    {10064, "Host is down."},
    {10065, "No route to host."},
    {10066, "Directory not empty"},
    {11001, "Host not found."},
};

constexpr int kTcpNoDelay = 1;  // TCP_NODELAY, the same number on both targets

// The four parts of a dotted address as IsDottedQuad cuts them; false when
// one of them is not an integer from 0 to 255.
bool DottedParts(const std::string& text, uint8_t (&parts)[4]) {
  size_t start = 0;
  for (int i = 0; i < 4; ++i) {
    // The first three parts end at the next dot and the fourth takes all the rest. So '1.2.3'
    // fails for want of a third dot, and in '1.2.3.4.5' the last part is '4.5', which stands or
    // falls on TryStrToInt.
    size_t end = i < 3 ? text.find('.', start) : std::string::npos;
    if (i < 3 && end == std::string::npos) return false;
    int32_t value = 0;
    if (!TryStrToInt(std::string_view(text).substr(start, end - start), value) || value < 0 || value > 255) {
      return false;
    }
    // Parts are stored as they are parsed, so a failure leaves the earlier ones filled.
    parts[i] = static_cast<uint8_t>(value);
    start = end + 1;
  }
  return true;
}

sockaddr_in SocketAddress(const std::string& ip, int32_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = Winsock2::Call<Winsock2::Function::htons>(static_cast<uint16_t>(port));
  uint8_t parts[4] = {0, 0, 0, 0};  // an empty address is any address, 0.0.0.0
  if (!ip.empty()) DottedParts(ip, parts);
  std::copy(std::begin(parts), std::end(parts), reinterpret_cast<uint8_t*>(&address.sin_addr));
  return address;
}

void ReadAddress(const sockaddr_in& address, std::string& ip, int32_t& port) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(&address.sin_addr);
  // The reverse of SocketAddress: the bytes in memory order become the dotted text, and the port
  // comes back to host order.
  ip = Format("%d.%d.%d.%d", bytes[0], bytes[1], bytes[2], bytes[3]);
  port = Winsock2::Call<Winsock2::Function::ntohs>(address.sin_port);
}

// getsockname or getpeername, read into dotted text and a port.
template <Winsock2::Function F>
int ReadName(TIdStackSocketHandle socket, std::string& ip, int32_t& port) {
  sockaddr_in address{};
  int length = sizeof address;
  // The length is in and out; on failure ip and port keep their previous values.
  const int result = Winsock2::Call<F>(socket, reinterpret_cast<sockaddr*>(&address), &length);
  if (result == 0) ReadAddress(address, ip, port);
  return result;
}

// Guards the count and the shared stack together, so a creation and a destruction cannot
// interleave.
std::mutex networkLock;
int32_t networkComponents = 0;
std::unique_ptr<TIdStackWindows> stack;

}  // namespace

bool TIdStack::IsDottedQuad(const std::string& text) {
  uint8_t parts[4];
  return DottedParts(text, parts);
}

std::string TIdStack::SocketErrorText(int32_t code) {
  const char* text = "";
  for (const ErrorText& entry : kErrorTexts) {
    // The scan does not stop at a match; the codes are unique, so it finds the same entry.
    // Example: 10061 gives "Socket Error # 10061\r\nConnection refused.", and an unlisted 42 gives
    // "Socket Error # 42\r\n".
    if (entry.code == code) text = entry.text;
  }
  return Format("Socket Error # %d\r\n%s", static_cast<int>(code), text);
}

TIdStackWindows::TIdStackWindows() { Winsock2::Start(); }

bool TIdStackWindows::CheckSocketResult(int result, std::initializer_list<int32_t> tolerated) {
  // Only kSocketError counts as a failure; any other result, including a positive count, returns
  // false. A failure stores LastError and returns true when its code is in `tolerated`, letting
  // the caller act on it (Bind moves on after address-in-use); any other code raises
  // EIdSocketError.
  if (result != Winsock2::kSocketError) return false;
  LastError = WSGetLastError();
  if (std::find(tolerated.begin(), tolerated.end(), LastError) != tolerated.end()) return true;
  RaiseSocketFailure(LastError);
}

void TIdStackWindows::RaiseSocketFailure(int32_t code) { throw EIdSocketError(code, SocketErrorText(code)); }

std::string TIdStackWindows::LookupHost(const std::string& host) {
  // LOCALHOST in any case maps to the loopback address without a lookup, and a dotted quad is
  // returned exactly as written.
  if (SameText(host, "LOCALHOST")) return "127.0.0.1";
  if (IsDottedQuad(host)) return host;
  const hostent* entry = Winsock2::Call<Winsock2::Function::gethostbyname>(host.c_str());
  if (entry == nullptr) {
    // The code is read straight after the failed call, before another library call on this thread
    // can replace it.
    LastError = WSGetLastError();
    RaiseSocketFailure(LastError);
  }
  // A non-IPv4 length or an empty address list raises the host-not-found code instead of reading
  // four bytes that are not there.
  if (entry->h_length != 4 || entry->h_addr_list == nullptr || entry->h_addr_list[0] == nullptr) {
    RaiseSocketFailure(Winsock2::kHostNotFound);
  }
  const auto* bytes = reinterpret_cast<const uint8_t*>(entry->h_addr_list[0]);
  return Format("%d.%d.%d.%d", bytes[0], bytes[1], bytes[2], bytes[3]);
}

TIdStackSocketHandle TIdStackWindows::WSSocket() {
  return Winsock2::Call<Winsock2::Function::socket>(AF_INET, SOCK_STREAM, 0);
}

int TIdStackWindows::WSBind(TIdStackSocketHandle socket, const std::string& ip, int32_t port) {
  const sockaddr_in address = SocketAddress(ip, port);
  return Winsock2::Call<Winsock2::Function::bind>(socket, reinterpret_cast<const sockaddr*>(&address),
                                                  static_cast<int>(sizeof address));
}

int TIdStackWindows::WSConnect(TIdStackSocketHandle socket, const std::string& ip, int32_t port) {
  const sockaddr_in address = SocketAddress(ip, port);
  return Winsock2::Call<Winsock2::Function::connect>(socket, reinterpret_cast<const sockaddr*>(&address),
                                                     static_cast<int>(sizeof address));
}

int TIdStackWindows::WSGetSockName(TIdStackSocketHandle socket, std::string& ip, int32_t& port) {
  return ReadName<Winsock2::Function::getsockname>(socket, ip, port);
}

int TIdStackWindows::WSGetPeerName(TIdStackSocketHandle socket, std::string& ip, int32_t& port) {
  return ReadName<Winsock2::Function::getpeername>(socket, ip, port);
}

int TIdStackWindows::WSSelect(Winsock2::FdSet* readSet, int32_t milliseconds) {
  timeval limit{};
  // 2500 ms splits into 2 s and 500000 us; -2 passes a null limit, so the wait has no end. Only
  // the read set is waited on.
  limit.tv_sec = milliseconds / 1000;
  limit.tv_usec = (milliseconds % 1000) * 1000;
  return Winsock2::Call<Winsock2::Function::select>(0, readSet, static_cast<Winsock2::FdSet*>(nullptr),
                                                    static_cast<Winsock2::FdSet*>(nullptr),
                                                    milliseconds == -2 ? nullptr : &limit);
}

int TIdStackWindows::WSRecv(TIdStackSocketHandle socket, void* buffer, int32_t length) {
  return Winsock2::Call<Winsock2::Function::recv>(socket, static_cast<char*>(buffer), length, 0);
}

int TIdStackWindows::WSSend(TIdStackSocketHandle socket, const void* buffer, int32_t length) {
  return Winsock2::Call<Winsock2::Function::send>(socket, static_cast<const char*>(buffer), length, 0);
}

int TIdStackWindows::WSSetNoDelay(TIdStackSocketHandle socket) {
  // The option value is a 32-bit 1 passed by address, as setsockopt takes it.
  const int32_t on = 1;
  return Winsock2::Call<Winsock2::Function::setsockopt>(socket, static_cast<int>(IPPROTO_TCP), kTcpNoDelay,
                                                        reinterpret_cast<const char*>(&on),
                                                        static_cast<int>(sizeof on));
}

int TIdStackWindows::WSShutdown(TIdStackSocketHandle socket, int how) {
  return Winsock2::Call<Winsock2::Function::shutdown>(socket, how);
}

int TIdStackWindows::WSCloseSocket(TIdStackSocketHandle socket) {
  return Winsock2::Call<Winsock2::Function::closesocket>(socket);
}

int32_t TIdStackWindows::WSGetLastError() { return Winsock2::Call<Winsock2::Function::WSAGetLastError>(); }

uint32_t TIdStackWindows::WSHToNL(uint32_t value) { return Winsock2::Call<Winsock2::Function::htonl>(value); }
uint32_t TIdStackWindows::WSNToHL(uint32_t value) { return Winsock2::Call<Winsock2::Function::ntohl>(value); }

// Dereferences the shared stack, so it must be called only while the Inc calls outnumber the Dec
// calls.
TIdStackWindows& GStack() { return *stack; }

void IncNetworkComponents() {
  std::lock_guard<std::mutex> lock(networkLock);
  // The first component creates the stack, whose constructor starts the library; later components
  // only add to the count.
  if (networkComponents == 0) stack = std::make_unique<TIdStackWindows>();
  ++networkComponents;
}

void DecNetworkComponents() {
  std::lock_guard<std::mutex> lock(networkLock);
  // The last component to leave destroys the stack, and the next IncNetworkComponents creates a
  // fresh one.
  if (--networkComponents == 0) stack.reset();
}
