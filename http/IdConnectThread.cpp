#include "http/IdConnectThread.h"

#include "http/IdException.h"

namespace {

constexpr int32_t kBadFile = 10009;
constexpr int32_t kNotASocket = 10038;

}  // namespace

void TIdConnectThread::Start() { thread_ = std::thread(&TIdConnectThread::Execute, this); }

void TIdConnectThread::WaitFor() {
  if (thread_.joinable()) thread_.join();
}

void TIdConnectThread::Execute() {
  try {
    if (!terminated_) binding_.Connect();
  } catch (const EIdSocketError& error) {
    // 10009 and 10038: the caller gave up and closed the socket under us.
    if (error.LastError != kBadFile && error.LastError != kNotASocket) message_ = error.Message();
  } catch (const std::exception& error) {
    message_ = error.what();
  }
  finished_ = true;
}
