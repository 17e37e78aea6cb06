// SOCKS proxy settings of the socket I/O layer. Only the settings: a version
// other than svNoSocks sends the connect to the proxy's host and port, and no
// negotiation with it follows.
#pragma once

#include <cstdint>
#include <string>

#include "http/IdComponent.h"

enum class TSocksVersion { svNoSocks, svSocks4, svSocks4A, svSocks5 };
enum class TSocksAuthentication { saNoAuthentication, saUsernamePassword };

class TIdSocksInfo : public TIdComponent {
 public:
  TSocksVersion Version = TSocksVersion::svNoSocks;
  std::string Host;
  int32_t Port = 1080;
  std::string Username;
  std::string Password;
  TSocksAuthentication Authentication = TSocksAuthentication::saNoAuthentication;
};
