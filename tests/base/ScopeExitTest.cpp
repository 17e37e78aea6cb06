#include <gtest/gtest.h>

#include <stdexcept>

#include "base/ScopeExit.h"

TEST(ScopeExit, RunsWhenTheScopeEndsEitherWay) {
  int runs = 0;
  {
    const ScopeExit count([&] { ++runs; });
  }
  EXPECT_EQ(runs, 1);
  try {
    const ScopeExit count([&] { ++runs; });
    throw std::runtime_error("first");
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "first");
  }
  EXPECT_EQ(runs, 2);
}

// A clean-up that raises: its exception reaches the caller after a normal
// end, and gives way to the one already in flight (rather than ending the
// program) after a failure.
TEST(ScopeExit, RaisingCleanUp) {
  const auto cleanUp = [] { throw std::logic_error("clean-up"); };
  EXPECT_THROW({ const ScopeExit failing(cleanUp); }, std::logic_error);
  EXPECT_THROW(
      {
        const ScopeExit failing(cleanUp);
        throw std::runtime_error("first");
      },
      std::runtime_error);
}
