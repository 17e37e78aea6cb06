// A scripted TCP peer for the network tests: a listener on 127.0.0.1 at a
// port the system chooses, whose thread accepts a connection and runs the
// test's script on it (or one script per connection, in turn). It uses the platform's sockets directly, not the code
// under test. Every wait is bounded; a script that fails records why.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <winsock2.h>
using PeerSocket = SOCKET;
#else
using PeerSocket = int;
#endif

// The accepted connection, as the script sees it.
class PeerConnection {
 public:
  explicit PeerConnection(PeerSocket socket) : socket_(socket) {}
  // Closes the socket: the client sees a graceful close.
  ~PeerConnection();
  PeerConnection(const PeerConnection&) = delete;
  PeerConnection& operator=(const PeerConnection&) = delete;

  void Send(std::string_view bytes);
  // One receive of up to `capacity` bytes, waiting at most the peer's time
  // limit; empty when the client closed. Raises std::runtime_error when
  // nothing came in time.
  std::string ReceiveOnce(size_t capacity = 65536);
  // Receives until `bytes` holds `marker` (or the client closes); returns
  // everything received.
  std::string ReceiveUntil(std::string_view marker);
  // Sends one byte, then waits up to `intervalMs` for the client to close or
  // send something: the pace of a server that trickles its answer. False
  // when the client has gone (or spoke instead).
  bool Trickle(char byte, int intervalMs);
  // Sends FIN: the client sees a graceful close once it has read the rest.
  void ShutdownSend();
  // Waits for bytes from the client and closes without reading them, which
  // makes the system reset the connection (RFC 2525, 2.17): the client's next
  // receive fails.
  void Reset();

 private:
  PeerSocket socket_;
};

class ScriptedPeer {
 public:
  using Script = std::function<void(PeerConnection&)>;

  // Listens at once; the script runs once a client connects.
  explicit ScriptedPeer(Script script);
  // Each script runs on the next connection a client makes, in order.
  explicit ScriptedPeer(std::vector<Script> scripts);
  // Waits for a script that has begun (its waits are bounded), then closes
  // everything.
  ~ScriptedPeer();
  ScriptedPeer(const ScriptedPeer&) = delete;
  ScriptedPeer& operator=(const ScriptedPeer&) = delete;

  int32_t Port() const { return port_; }
  // Waits up to the peer's time limit for the script to end; false if it did
  // not.
  bool WaitDone();
  // Why the script failed; empty when it did not.
  std::string Failure();

  // How long every wait of a peer may take, in milliseconds.
  static constexpr int kTimeLimit = 10000;

 private:
  void Run(std::vector<Script> scripts);

  int32_t port_ = 0;  // before listener_, whose initialiser sets it
  PeerSocket listener_;
  std::mutex mutex_;
  std::condition_variable doneChanged_;
  bool done_ = false;
  std::atomic<bool> stopping_{false};
  std::string failure_;
  std::thread thread_;
};

// A port on 127.0.0.1 where nothing listens (just released by the system).
int32_t UnusedPort();

// A host name that never resolves, whatever resolver the machine has or
// lacks: a name with an empty label cannot go into a name query, so the
// resolver refuses it ("Host not found", 11001) without asking a server. A
// name that only a server can refuse, such as one under .invalid, fails with
// 11002 instead where no server is reachable.
constexpr const char* kUnresolvableHost = "kestrane-test..invalid";

// A listener whose accept queue is full, so that a further connect to it
// neither succeeds nor fails until the client gives up.
class StalledListener {
 public:
  StalledListener();
  ~StalledListener();
  StalledListener(const StalledListener&) = delete;
  StalledListener& operator=(const StalledListener&) = delete;

  int32_t Port() const { return port_; }

 private:
  int32_t port_ = 0;  // before listener_, whose initialiser sets it
  PeerSocket listener_;
  PeerSocket filler_;
};

// The number of threads of this process.
int ThreadCount();
