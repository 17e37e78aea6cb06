// The responsiveness hook: what the TCP layer calls while it blocks, so that
// the user-interface thread can go on handling window messages. The TCP layer
// knows nothing of windows; the responsiveness component implements this
// interface and installs itself as the process's current hook.
#pragma once

#include <cstdint>

class TIdAntiFreezeHook {
 public:
  virtual ~TIdAntiFreezeHook() = default;

  // True when waits on the calling thread are to be cut into slices with a
  // pump after each.
  virtual bool IsInUse() = 0;
  // The length of one wait slice in milliseconds.
  virtual int32_t IdleTimeOut() = 0;
  // Lets waiting messages be handled. `idle`: the slice brought no data.
  virtual void Pump(bool idle, bool force) = 0;
};

// The process's current hook: a plain slot, written on the main thread.
namespace AntiFreeze {

// Installs `hook` (nullptr: none).
void SetCurrent(TIdAntiFreezeHook* hook);
TIdAntiFreezeHook* Current();

// False without a hook.
bool IsInUse();
// Only reached after IsInUse() returned true.
int32_t IdleTimeOut();
void Pump(bool idle, bool force);

}  // namespace AntiFreeze
