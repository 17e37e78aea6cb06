// The module start and stop list: modules that need start-up and clean-up
// add a pair of procedures. In a program the initialise procedure runs at
// once; the finalise procedures run at the end, from the last added to the
// first, so a module is finished before the modules it was built on.
#pragma once

#include <vector>

class TdxUnitsLoader {
 public:
  using Procedure = void (*)();

  TdxUnitsLoader() = default;
  // Runs the finalise procedures still in the list, last added first.
  ~TdxUnitsLoader();
  TdxUnitsLoader(const TdxUnitsLoader&) = delete;
  TdxUnitsLoader& operator=(const TdxUnitsLoader&) = delete;

  // Runs `initialize` now and keeps `finalize` for the end.
  void AddUnit(Procedure initialize, Procedure finalize);
  // Takes `finalize` out of the list and runs it; nothing when it is not there.
  void RemoveUnit(Procedure finalize);

 private:
  std::vector<Procedure> finalizers_;
};

// The one list of the process, created at first use.
TdxUnitsLoader& dxUnitsLoader();
// Destroys the list (running what is left in it); the next use starts a new one.
void DestroyUnitsLoader();
