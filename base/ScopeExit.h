// Clean-up that runs when a scope is left, normally or by an exception.
#pragma once

#include <exception>
#include <utility>

// Runs `cleanUp` on destruction. A clean-up that raises while an exception is
// already leaving the scope is dropped, since the first failure is the one to
// report (and a second one in flight would end the program); otherwise its
// exception continues to the caller.
template <typename CleanUp>
class ScopeExit {
 public:
  explicit ScopeExit(CleanUp cleanUp) : cleanUp_(std::move(cleanUp)) {}
  ~ScopeExit() noexcept(false) {
    if (std::uncaught_exceptions() == exceptions_) {
      cleanUp_();
      return;
    }
    try {
      cleanUp_();
    } catch (...) {
    }
  }
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;

 private:
  CleanUp cleanUp_;
  int exceptions_ = std::uncaught_exceptions();
};
