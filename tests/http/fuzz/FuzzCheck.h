// The fuzz targets' assertion: a broken property aborts, so libFuzzer keeps
// the input that broke it. Unlike assert, it holds in every build, and it
// names the line of the property that broke.
#pragma once

#include <cstdio>
#include <cstdlib>

inline void Check(bool condition, int line = __builtin_LINE()) {
  if (condition) return;
  std::fprintf(stderr, "Check failed on line %d\n", line);
  std::abort();
}
