// A canned-reply HTTP server on 127.0.0.1 for the client's tests: it records
// the request heads it receives and answers each with the next response,
// byte for byte. Built on ScriptedPeer; every wait is bounded.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "ScriptedPeer.h"

class CannedServer {
 public:
  struct Connection {
    // One response per request, in order.
    std::vector<std::string> responses;
    // After the last response, wait for the client to close (anything more
    // it sends is a failure) instead of closing first.
    bool awaitClose = false;
  };

  // One connection after another, each taken as the client makes it.
  explicit CannedServer(std::vector<Connection> connections);
  // One connection that answers `responses` and then closes.
  explicit CannedServer(std::vector<std::string> responses);

  // "http://127.0.0.1:<port>" followed by `path`.
  std::string Url(const std::string& path) const;
  int32_t Port() const { return peer_.Port(); }

  // Waits for the scripts to end; empty when they ended well, else why not.
  std::string Finish();
  // The request heads received so far, in order.
  std::vector<std::string> Requests();

 private:
  std::mutex mutex_;
  std::vector<std::string> requests_;
  ScriptedPeer peer_;  // last: its thread uses the members above
};

// "ClassName: message" of what `action` raises; empty when it raises nothing.
std::string ErrorOf(const std::function<void()>& action);
