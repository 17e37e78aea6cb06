// fetch [--max-body BYTES] URL: GETs one URL with the HTTP client at its
// defaults, as the release check does, and writes the body to standard
// output byte for byte. The body may be at most the check's ceiling unless
// --max-body sets a larger one. On failure it prints the exception's class
// and message on standard error and exits with 1.
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "base/Exception.h"
#include "base/Text.h"
#include "http/IdHTTP.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif
#ifdef __linux__
#include <fcntl.h>
#include <unistd.h>
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
  // Both byte for byte: the body as it came, and error texts that hold their
  // own CR LF without a CR added before it.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
  int32_t maxBody = 0;
  const bool withCeiling = argc == 4 && std::string_view(argv[1]) == "--max-body";
  if (!(argc == 2 || (withCeiling && TryStrToInt(argv[2], maxBody) && maxBody > 0))) {
    std::fprintf(stderr, "usage: fetch [--max-body BYTES] URL\n");
    return 2;
  }
  const char* const url = argv[argc - 1];
  try {
    TIdHTTP http;
    if (withCeiling) http.MaxResponseBodySize = maxBody;
    // What FetchText does, into a stream in memory that a large body grows
    // without copying its pages.
    TMemoryStream body;
    http.RunRequest(TIdHTTPMethod::hmGet, url, nullptr, &body);
    const size_t size = static_cast<size_t>(body.Size());
#ifdef __linux__
    // The body goes out in one write once all of it has come. Through a pipe
    // of the default 64 KiB that costs a wake-up of the reader per 64 KiB,
    // which took as long as the download itself; 1 MiB (what an unprivileged
    // process may ask by default) cuts the wake-ups sixteenfold. Anything but
    // a pipe refuses, which changes nothing.
    fcntl(STDOUT_FILENO, F_SETPIPE_SZ, 1 << 20);
#endif
    // An empty body has no memory to write from: fwrite must not see its null
    // pointer, and standard output stays empty.
    const bool written = size == 0 || std::fwrite(body.Memory(), 1, size, stdout) == size;
    if (!written || std::fflush(stdout) != 0) {
      std::fprintf(stderr, "fetch: cannot write the body to standard output\n");
      return 1;
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", ExceptionClassName(error).c_str(), error.what());
    return 1;
  }
  return 0;
}
