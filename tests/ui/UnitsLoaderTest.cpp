// The module start and stop list.
#include "ui/UnitsLoader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string events;
void StartA() { events += "+A"; }
void StopA() { events += "-A"; }
void StartB() { events += "+B"; }
void StopB() { events += "-B"; }
void StartC() { events += "+C"; }
void StopC() { events += "-C"; }

TEST(UnitsLoader, StartsAtOnceAndStopsInReverseOrder) {
  events.clear();
  {
    TdxUnitsLoader loader;
    // AddUnit runs the start procedure at once.
    loader.AddUnit(StartA, StopA);
    loader.AddUnit(StartB, StopB);
    loader.AddUnit(StartC, StopC);
    EXPECT_EQ(events, "+A+B+C");
    // RemoveUnit runs the unit's stop procedure and drops the unit, so removing it a second time
    // does nothing.
    loader.RemoveUnit(StopB);
    EXPECT_EQ(events, "+A+B+C-B");
    loader.RemoveUnit(StopB);
    EXPECT_EQ(events, "+A+B+C-B") << "a removed procedure ran twice";
  }
  // When the loader is destroyed, it stops the remaining units in reverse order of adding: C
  // before A.
  EXPECT_EQ(events, "+A+B+C-B-C-A");
}

}  // namespace
