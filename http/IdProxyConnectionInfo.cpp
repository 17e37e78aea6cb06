/*
 * Changing the proxy server or port drops the authentication object; a change of letter case alone
 * in the server keeps it.
 */
#include "http/IdProxyConnectionInfo.h"

#include "base/Text.h"

void TIdProxyConnectionInfo::SetProxyServer(const std::string& server) {
  if (!SameText(server, proxyServer_)) Authentication.reset();
  proxyServer_ = server;
}

void TIdProxyConnectionInfo::SetProxyPort(int32_t port) {
  if (port != proxyPort_) Authentication.reset();
  proxyPort_ = port;
}
