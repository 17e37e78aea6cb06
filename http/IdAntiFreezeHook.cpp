/*
 * Keeps the process's current hook in one file-local pointer and forwards each call to it; IsInUse
 * and Pump do nothing without a hook.
 */
#include "http/IdAntiFreezeHook.h"

namespace AntiFreeze {

namespace {

TIdAntiFreezeHook* current = nullptr;

}  // namespace

void SetCurrent(TIdAntiFreezeHook* hook) { current = hook; }

TIdAntiFreezeHook* Current() { return current; }

bool IsInUse() { return current != nullptr && current->IsInUse(); }

int32_t IdleTimeOut() { return current->IdleTimeOut(); }

void Pump(bool idle, bool force) {
  if (current != nullptr) current->Pump(idle, force);
}

}  // namespace AntiFreeze
