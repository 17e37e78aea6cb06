// The fuzz targets' assertion: a broken property aborts, so libFuzzer keeps
// the input that broke it. Unlike assert, it holds in every build.
#pragma once

#include <cstdlib>

inline void Check(bool condition) {
  if (!condition) std::abort();
}
