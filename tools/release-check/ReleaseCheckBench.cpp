// release_check_bench URL [checks]: times the release check's fetch as the
// launcher makes it, on the user-interface thread with an application object
// and an active TIdAntiFreeze, and for comparison with the component
// switched off. Each check uses a fresh client, as the first check after
// start-up does, so the connect is part of every figure. Prints the median
// wall time per check of both.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "base/Exception.h"
#include "http/IdHTTP.h"
#include "ui/Application.h"
#include "ui/IdAntiFreeze.h"

namespace {

double MedianMsPerCheck(const std::string& url, int checks) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  std::vector<double> times;
  for (int i = 0; i < checks; ++i) {
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    TIdHTTP http;
    const std::string answer = http.FetchText(url);
    QueryPerformanceCounter(&end);
    if (answer.empty()) throw Exception("the endpoint answered with an empty body");
    times.push_back(1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) /
                    static_cast<double>(frequency.QuadPart));
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: release_check_bench URL [checks]\n");
    return 2;
  }
  const int checks = argc == 3 ? std::max(1, std::atoi(argv[2])) : 21;
  try {
    TApplication application;
    TIdAntiFreeze antiFreeze;
    MedianMsPerCheck(argv[1], 1);  // the socket layer loads on first use
    const double withAntiFreeze = MedianMsPerCheck(argv[1], checks);
    antiFreeze.SetActive(false);
    const double withoutAntiFreeze = MedianMsPerCheck(argv[1], checks);
    std::printf("checks: %d each, median wall time per check\n", checks);
    std::printf("with TIdAntiFreeze active:    %.2f ms\n", withAntiFreeze);
    std::printf("with TIdAntiFreeze inactive:  %.2f ms\n", withoutAntiFreeze);
    std::printf("connect slice of the hook:    125 ms (read slice 250 ms)\n");
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", ExceptionClassName(error).c_str(), error.what());
    return 1;
  }
  return 0;
}
