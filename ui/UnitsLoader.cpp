/*
 * Keeps finalise procedures in a process-wide list, created at first use, and runs them with the
 * last added first.
 */
#include "ui/UnitsLoader.h"

#include <algorithm>
#include <memory>

namespace {
std::unique_ptr<TdxUnitsLoader> unitsLoader;
}  // namespace

TdxUnitsLoader::~TdxUnitsLoader() {
  while (!finalizers_.empty()) {
    Procedure finalize = finalizers_.back();
    // Removed from the list before it runs, so a finaliser that calls RemoveUnit on itself finds
    // nothing.
    finalizers_.pop_back();
    finalize();
  }
}

void TdxUnitsLoader::AddUnit(Procedure initialize, Procedure finalize) {
  initialize();
  // Kept only after initialize returns; an initialize that throws leaves no finaliser behind.
  finalizers_.push_back(finalize);
}

void TdxUnitsLoader::RemoveUnit(Procedure finalize) {
  auto found = std::find(finalizers_.begin(), finalizers_.end(), finalize);
  if (found == finalizers_.end()) return;
  finalizers_.erase(found);
  finalize();
}

TdxUnitsLoader& dxUnitsLoader() {
  if (!unitsLoader) unitsLoader = std::make_unique<TdxUnitsLoader>();
  return *unitsLoader;
}

void DestroyUnitsLoader() { unitsLoader.reset(); }
