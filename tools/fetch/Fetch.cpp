// fetch URL: GETs one URL with the HTTP client at its defaults and writes the
// body to standard output byte for byte. On failure it prints the
// exception's class and message on standard error and exits with 1.
#include <cstdio>
#include <exception>
#include <string>

#include "base/Exception.h"
#include "http/IdHTTP.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
  // Both byte for byte: the body as it came, and error texts that hold their
  // own CR LF without a CR added before it.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
  if (argc != 2) {
    std::fprintf(stderr, "usage: fetch URL\n");
    return 2;
  }
  try {
    TIdHTTP http;
    const std::string body = http.FetchText(argv[1]);
    if (std::fwrite(body.data(), 1, body.size(), stdout) != body.size() || std::fflush(stdout) != 0) {
      std::fprintf(stderr, "fetch: cannot write the body to standard output\n");
      return 1;
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", ExceptionClassName(error).c_str(), error.what());
    return 1;
  }
  return 0;
}
