/*
 * Runs one blocking connect of a socket handle on a separate thread and keeps the failure text for
 * the caller that waits on it.
 */
#include "http/IdConnectThread.h"

#include "http/IdException.h"
#include "http/IdWinsock2Codes.h"

void TIdConnectThread::Start() { thread_ = std::thread(&TIdConnectThread::Execute, this); }

void TIdConnectThread::WaitFor() {
  if (thread_.joinable()) thread_.join();
}

void TIdConnectThread::Execute() {
  try {
    if (!terminated_) binding_.Connect();
  } catch (const EIdSocketError& error) {
    // The caller gave up and closed the socket under us.
    if (error.LastError != Winsock2::kBadFile && error.LastError != Winsock2::kNotASocket) message_ = error.Message();
  } catch (const std::exception& error) {
    message_ = error.what();
  }
  // Set last, so a caller that sees Finished() also sees the message written above.
  finished_ = true;
}
