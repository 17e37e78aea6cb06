// A many-readers, one-writer lock usable with std::shared_lock and
// std::unique_lock. On Windows it is the system's slim reader/writer lock:
// the threads library's rwlock under mingw-w64 has let a writer in beside
// readers under load.
#pragma once

#ifdef _WIN32
#include <windows.h>
#else
#include <shared_mutex>
#endif

#ifdef _WIN32
class TReadWriteLock {
 public:
  TReadWriteLock() = default;
  TReadWriteLock(const TReadWriteLock&) = delete;
  TReadWriteLock& operator=(const TReadWriteLock&) = delete;

  void lock() { AcquireSRWLockExclusive(&lock_); }
  void unlock() { ReleaseSRWLockExclusive(&lock_); }
  void lock_shared() { AcquireSRWLockShared(&lock_); }
  void unlock_shared() { ReleaseSRWLockShared(&lock_); }

 private:
  SRWLOCK lock_ = SRWLOCK_INIT;
};
#else
using TReadWriteLock = std::shared_mutex;
#endif
