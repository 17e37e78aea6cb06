#include "http/IdAntiFreezeBase.h"

#include <thread>

namespace {

// Noted during static initialisation, which runs on the thread that started
// the process.
const std::thread::id mainThread = std::this_thread::get_id();

}  // namespace

TIdAntiFreezeBase::TIdAntiFreezeBase() { AntiFreeze::SetCurrent(this); }

TIdAntiFreezeBase::~TIdAntiFreezeBase() { AntiFreeze::SetCurrent(nullptr); }

bool TIdAntiFreezeBase::IsInUse() { return std::this_thread::get_id() == mainThread && active_; }

void TIdAntiFreezeBase::Pump(bool idle, bool force) {
  if (IsInUse() && (idle || !onlyWhenIdle_ || force)) ProcessPending();
}
