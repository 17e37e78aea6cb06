// The release endpoint that the windows created in-process ask instead of the
// host built into the program: the tests' own nginx (tools/with-nginx.sh) on
// the port it chose for this run.
#pragma once

#include <cstdlib>
#include <stdexcept>
#include <string>

inline std::string LocalReleaseUrl() {
  const char* port = std::getenv("KESTRANE_NGINX_PORT");
  if (!port) throw std::runtime_error("no local nginx: run through tools/with-nginx.sh");
  return std::string("http://127.0.0.1:") + port + "/cgi-bin/kestrane.exe/getversion";
}
