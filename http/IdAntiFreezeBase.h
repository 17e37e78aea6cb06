// The settings and the process-wide slot of the responsiveness component.
// While an instance holds the slot and is active, the TCP layer cuts its
// waits on the main thread into slices and calls Pump between them; what a
// pump does is up to the derived class (ProcessPending).
#pragma once

#include <cstdint>

#include "http/IdAntiFreezeHook.h"
#include "http/IdComponent.h"

class TIdAntiFreezeBase : public TIdBaseComponent, public TIdAntiFreezeHook {
 public:
  // Takes the slot, whatever it held: the newest instance wins.
  TIdAntiFreezeBase();
  // Empties the slot, whichever instance it held.
  ~TIdAntiFreezeBase() override;

  // The TCP layer reaches this only through the slot, so "in use" here means:
  // the caller is the process's main thread and Active is set.
  bool IsInUse() override;
  int32_t IdleTimeOut() override { return idleTimeOut_; }
  // Calls ProcessPending when in use and the pump is wanted: the slice was
  // idle, or OnlyWhenIdle is off, or `force`.
  void Pump(bool idle, bool force) override;

  virtual void ProcessPending() = 0;

  bool Active() const { return active_; }
  void SetActive(bool value) { active_ = value; }
  bool ApplicationHasPriority() const { return applicationHasPriority_; }
  void SetApplicationHasPriority(bool value) { applicationHasPriority_ = value; }
  void SetIdleTimeOut(int32_t milliseconds) { idleTimeOut_ = milliseconds; }
  bool OnlyWhenIdle() const { return onlyWhenIdle_; }
  void SetOnlyWhenIdle(bool value) { onlyWhenIdle_ = value; }

 private:
  bool active_ = true;
  bool applicationHasPriority_ = true;
  int32_t idleTimeOut_ = 250;
  bool onlyWhenIdle_ = true;
};
