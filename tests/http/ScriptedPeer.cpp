/*
 * Runs a scripted TCP peer on the loopback address for the network tests. Listen opens a listener
 * at a port the system picks, and ScriptedPeer's constructor starts a thread running Run. For each
 * script in turn, Run polls the listener in 50 ms steps until a client connects, then wraps the
 * accepted socket in a PeerConnection and passes it to the script. Run records the first
 * exception's text and sets done_ under mutex_, which WaitDone and Failure read from the test's
 * thread. StalledListener, UnusedPort and ThreadCount use the same Listen and Loopback helpers.
 */
#include "ScriptedPeer.h"

#include <stdexcept>

#ifdef _WIN32
#include <tlhelp32.h>
#include <windows.h>
#else
#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
constexpr PeerSocket kNoSocket = INVALID_SOCKET;
void CloseSocket(PeerSocket s) { closesocket(s); }
constexpr int kShutdownSend = SD_SEND;
constexpr int kSendFlags = 0;
struct SocketsStarted {
  SocketsStarted() {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
  }
};
// The function-local static runs WSAStartup only on the first call, before the first socket is
// made.
void StartSockets() { static SocketsStarted started; }
#else
constexpr PeerSocket kNoSocket = -1;
void CloseSocket(PeerSocket s) { close(s); }
constexpr int kShutdownSend = SHUT_WR;
// A send to a client that has gone is a failure of the script, not a signal
// that ends the test program.
constexpr int kSendFlags = MSG_NOSIGNAL;
void StartSockets() {}
#endif

// Turns a failed condition into std::runtime_error carrying `what`. Run catches it and records it
// as the script's failure.
void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(what);
}

// Port and address go into network byte order. Port 0 makes bind pick a free port.
sockaddr_in Loopback(int32_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// A listener on 127.0.0.1 at a port the system chooses.
PeerSocket Listen(int backlog, int32_t& port) {
  StartSockets();
  const PeerSocket s = socket(AF_INET, SOCK_STREAM, 0);
  Check(s != kNoSocket, "socket");
  sockaddr_in address = Loopback(0);
  Check(bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0, "bind");
  Check(listen(s, backlog) == 0, "listen");
#ifdef _WIN32
  int length = sizeof address;
#else
  socklen_t length = sizeof address;
#endif
  // Reads back the port that bind chose, since Loopback(0) left it at 0.
  Check(getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0, "getsockname");
  port = ntohs(address.sin_port);
  return s;
}

// Waits up to `milliseconds` until `s` is readable.
bool WaitReadable(PeerSocket s, int milliseconds = ScriptedPeer::kTimeLimit) {
  fd_set readable;
  FD_ZERO(&readable);
  FD_SET(s, &readable);
  // Splits milliseconds into seconds and microseconds: 1500 ms becomes {1, 500000}.
  timeval limit{milliseconds / 1000, (milliseconds % 1000) * 1000};
  // select returns 1 only when the single socket is readable. A timeout returns 0 and an error -1,
  // and both give false.
  return select(static_cast<int>(s) + 1, &readable, nullptr, nullptr, &limit) == 1;
}

}  // namespace

// Reset sets socket_ to kNoSocket, so a socket that is already closed is not closed again.
PeerConnection::~PeerConnection() {
  if (socket_ != kNoSocket) CloseSocket(socket_);
}

void PeerConnection::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    // send may take fewer bytes than asked. The loop drops what went out and retries, and a return
    // of 0 or less throws.
    const int sent = send(socket_, bytes.data(), static_cast<int>(bytes.size()), kSendFlags);
    Check(sent > 0, "peer send failed");
    bytes.remove_prefix(static_cast<size_t>(sent));
  }
}

// Waiting first keeps recv from blocking past kTimeLimit. A closed client gives 0 bytes, which
// resizes the string to empty.
std::string PeerConnection::ReceiveOnce(size_t capacity) {
  Check(WaitReadable(socket_), "peer waited in vain for the client");
  std::string bytes(capacity, '\0');
  const int received = recv(socket_, bytes.data(), static_cast<int>(capacity), 0);
  Check(received >= 0, "peer receive failed");
  bytes.resize(static_cast<size_t>(received));
  return bytes;
}

std::string PeerConnection::ReceiveUntil(std::string_view marker) {
  std::string all;
  // The marker is searched in everything gathered so far, so it is found even when it is split
  // across two receives.
  while (all.find(marker) == std::string::npos) {
    const std::string more = ReceiveOnce();
    if (more.empty()) break;
    all += more;
  }
  return all;
}

bool PeerConnection::Trickle(char byte, int intervalMs) {
  // True only when the byte went out and nothing became readable within intervalMs. Readable means
  // the client closed or sent data.
  return send(socket_, &byte, 1, kSendFlags) == 1 && !WaitReadable(socket_, intervalMs);
}

void PeerConnection::ShutdownSend() { shutdown(socket_, kShutdownSend); }

void PeerConnection::Reset() {
  Check(WaitReadable(socket_), "peer waited in vain for the client");
  CloseSocket(socket_);
  socket_ = kNoSocket;
}

ScriptedPeer::ScriptedPeer(Script script) : ScriptedPeer(std::vector<Script>{std::move(script)}) {}

// Listen writes port_ while listener_ is being initialised. The thread starts only after the
// listener exists.
ScriptedPeer::ScriptedPeer(std::vector<Script> scripts) : listener_(Listen(1, port_)) {
  thread_ = std::thread(&ScriptedPeer::Run, this, std::move(scripts));
}

ScriptedPeer::~ScriptedPeer() {
  // Run checks stopping_ every 50 ms while waiting for a client. The listener is closed only after
  // the join, so Run never uses a closed socket.
  stopping_ = true;  // ends a wait for a client that never came
  thread_.join();
  CloseSocket(listener_);
}

void ScriptedPeer::Run(std::vector<Script> scripts) {
  std::string failure;
  try {
    for (const Script& script : scripts) {
      constexpr int kStep = 50;
      // After 200 steps of 50 ms (10000 ms in all), Check throws "no client came".
      for (int waited = 0; !WaitReadable(listener_, kStep); waited += kStep) {
        Check(!stopping_ && waited < kTimeLimit, "no client came");
      }
      const PeerSocket accepted = accept(listener_, nullptr, nullptr);
      Check(accepted != kNoSocket, "accept");
      // Scoped to one iteration, so the accepted socket closes when the script returns and before
      // the next accept.
      PeerConnection connection(accepted);
      script(connection);
    }
  } catch (const std::exception& error) {
    // An exception ends the remaining scripts too, and only its text is kept.
    failure = error.what();
  }
  std::lock_guard<std::mutex> lock(mutex_);
  failure_ = failure;
  done_ = true;
  doneChanged_.notify_all();
}

bool ScriptedPeer::WaitDone() {
  std::unique_lock<std::mutex> lock(mutex_);
  // The predicate guards against spurious wakeups. At the timeout, the call returns done_ as it
  // stands.
  return doneChanged_.wait_for(lock, std::chrono::milliseconds(kTimeLimit), [this] { return done_; });
}

std::string ScriptedPeer::Failure() {
  std::lock_guard<std::mutex> lock(mutex_);
  return failure_;
}

int32_t UnusedPort() {
  int32_t port = 0;
  // The listener closes at once, leaving a port the system just handed out with nothing listening
  // on it.
  CloseSocket(Listen(1, port));
  return port;
}

StalledListener::StalledListener() : listener_(Listen(0, port_)), filler_(socket(AF_INET, SOCK_STREAM, 0)) {
  // The one connection a backlog of 0 admits; the system drops the next
  // connect's request, so that connect waits.
  const sockaddr_in address = Loopback(port_);
  // Listen(0, ...) gave a backlog of 0, and this connect fills it.
  Check(connect(filler_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0, "filler connect");
}

StalledListener::~StalledListener() {
  CloseSocket(filler_);
  CloseSocket(listener_);
}

// On Windows, the snapshot holds threads of all processes and is filtered by owner process id. On
// Linux, each thread is an entry in /proc/self/task, not counting "." and "..".
int ThreadCount() {
  int count = 0;
#ifdef _WIN32
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
    if (entry.th32OwnerProcessID == GetCurrentProcessId()) ++count;
  }
  CloseHandle(snapshot);
#else
  DIR* tasks = opendir("/proc/self/task");
  while (const dirent* entry = readdir(tasks)) {
    if (entry->d_name[0] != '.') ++count;
  }
  closedir(tasks);
#endif
  return count;
}
