/*
 * Implements the client connect: it checks the port, creates or checks the I/O layer, opens and
 * connects it, then reports the connection; any failure closes the socket before the exception
 * continues. ConnectAndGetAll reads until the peer closes, with a disconnect that runs even when
 * that read raises.
 */
#include "http/IdTCPClient.h"

#include "base/ScopeExit.h"
#include "http/IdException.h"

void TIdTCPClient::DoOnConnected() {
  if (OnConnected) OnConnected(*this);
}

void TIdTCPClient::Connect(int32_t timeout) {
  // The socket address holds 16 bits: a larger number would reach some other
  // port.
  if (Port() < 1 || Port() > 65535) throw EIdInvalidPort(Port());
  if (IOHandler() == nullptr) {
    auto socketLayer = std::make_unique<TIdIOHandlerSocket>();
    socketLayer->OnStatus = OnStatus;
    SetOwnedIOHandler(std::move(socketLayer));
  } else if (IOHandler()->Connected()) {
    throw EIdAlreadyConnected();
  }
  try {
    IOHandler()->Open();
    // Drops bytes and the peer-closed flag left over from an earlier connection.
    ResetInput();
    IOHandler()->ConnectClient(Host(), Port(), BoundIP, BoundPort, BoundPortMin, BoundPortMax, timeout);
    if (Intercept != nullptr) Intercept->Connect();
    DoStatus(TIdStatus::hsConnected, Host());
    DoOnConnected();
  } catch (...) {
    CloseTransport();
    throw;
  }
}

std::string TIdTCPClient::ConnectAndGetAll() {
  Connect();
  const ScopeExit disconnect([this] { Disconnect(); });
  return AllData();
}
