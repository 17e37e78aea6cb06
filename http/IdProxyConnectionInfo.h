// The proxy server the HTTP client goes through, and its credentials.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "http/IdAuthentication.h"

class TIdProxyConnectionInfo {
 public:
  TIdProxyConnectionInfo() = default;
  TIdProxyConnectionInfo(const TIdProxyConnectionInfo&) = delete;
  TIdProxyConnectionInfo& operator=(const TIdProxyConnectionInfo&) = delete;

  // A proxy is in use exactly when the server is not empty.
  bool InUse() const { return !proxyServer_.empty(); }

  const std::string& ProxyServer() const { return proxyServer_; }
  int32_t ProxyPort() const { return proxyPort_; }
  // Another server (compared without regard to case) or port discards the
  // authentication object, which answered the old proxy.
  void SetProxyServer(const std::string& server);
  void SetProxyPort(int32_t port);

  std::string ProxyUsername;
  std::string ProxyPassword;
  bool BasicAuthentication = false;
  std::unique_ptr<TIdAuthentication> Authentication;

 private:
  std::string proxyServer_;
  int32_t proxyPort_ = 0;
};
