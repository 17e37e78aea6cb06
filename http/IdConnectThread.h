// The worker of a timed connect: connects one socket handle on its own
// thread while the caller waits in slices. Joined by its owner in every case;
// the destructor joins as a last resort.
#pragma once

#include <atomic>
#include <string>
#include <thread>

#include "http/IdSocketHandle.h"

class TIdConnectThread {
 public:
  // Created suspended.
  explicit TIdConnectThread(TIdSocketHandle& binding) : binding_(binding) {}
  ~TIdConnectThread() { WaitFor(); }
  TIdConnectThread(const TIdConnectThread&) = delete;
  TIdConnectThread& operator=(const TIdConnectThread&) = delete;

  void Start();
  // Tells the worker to stop: a connect that has not begun yet is skipped.
  void Terminate() { terminated_ = true; }
  bool Finished() const { return finished_; }
  // Waits until the worker has ended.
  void WaitFor();
  // The message of the failure the connect met; empty after a success or
  // after the socket was closed under it. Read only once Finished().
  const std::string& ExceptionMessage() const { return message_; }

 private:
  void Execute();

  TIdSocketHandle& binding_;
  std::atomic<bool> terminated_{false};
  std::atomic<bool> finished_{false};
  std::string message_;
  std::thread thread_;
};
