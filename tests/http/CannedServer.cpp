/*
 * Turns each canned connection into a ScriptedPeer script that reads one request head, records it
 * under the shared mutex and sends the next reply, once per response. Finish and Requests read the
 * outcome from the test's thread afterwards, and ErrorOf turns an exception into comparable
 * "ClassName: message" text.
 */
#include "CannedServer.h"

#include <stdexcept>

#include "base/Exception.h"

namespace {

std::vector<ScriptedPeer::Script> Scripts(const std::vector<CannedServer::Connection>& connections, std::mutex& mutex,
                                          std::vector<std::string>& requests) {
  std::vector<ScriptedPeer::Script> scripts;
  for (const CannedServer::Connection& connection : connections) {
    // The connection is captured by value because the script runs on the peer's thread, while the
    // connections passed to the constructor last only as long as the construction.
    scripts.push_back([connection, &mutex, &requests](PeerConnection& peer) {
      for (const std::string& response : connection.responses) {
        std::string head = peer.ReceiveUntil("\r\n\r\n");
        {
          // The head is recorded before the empty check, so a client that closed early still shows
          // up in Requests as an empty head.
          std::lock_guard<std::mutex> lock(mutex);
          requests.push_back(head);
        }
        if (head.empty()) throw std::runtime_error("the client closed instead of sending a request");
        peer.Send(response);
      }
      // With awaitClose an empty receive means the client closed; any bytes instead fail the
      // script.
      if (connection.awaitClose && !peer.ReceiveOnce().empty()) {
        throw std::runtime_error("the client sent more on a connection it should have left");
      }
    });
  }
  return scripts;
}

}  // namespace

CannedServer::CannedServer(std::vector<Connection> connections) : peer_(Scripts(connections, mutex_, requests_)) {}

CannedServer::CannedServer(std::vector<std::string> responses)
    : CannedServer(std::vector<Connection>{{std::move(responses), false}}) {}

std::string CannedServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(peer_.Port()) + path;
}

std::string CannedServer::Finish() {
  // A script that has not ended is reported first; otherwise the failure text, empty on success,
  // is returned.
  if (!peer_.WaitDone()) return "the server's scripts did not end";
  return peer_.Failure();
}

std::vector<std::string> CannedServer::Requests() {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& error) {
    return ExceptionClassName(error) + ": " + error.what();
  }
  return "";
}
