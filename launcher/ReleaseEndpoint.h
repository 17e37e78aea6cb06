// Where the release check asks for the newest release: a fixed path on the
// publisher's web server, whose host is set when the program is built.
#pragma once

#include <string>

inline std::string ReleaseEndpointUrl() {
  return std::string("http://") + KESTRANE_RELEASE_HOST + "/cgi-bin/kestrane.exe/getversion";
}
