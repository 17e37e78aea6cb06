// The responsiveness slot and the pump rules, without any window.
#include <gtest/gtest.h>

#include <thread>

#include "http/IdAntiFreezeBase.h"

namespace {

// Counts ProcessPending calls, so a test can see whether Pump reached an instance without any
// window.
class CountingAntiFreeze : public TIdAntiFreezeBase {
 public:
  int pending = 0;
  void ProcessPending() override { ++pending; }
};

TEST(AntiFreezeSlot, NewestInstanceWinsAndDestroyingEitherEmptiesIt) {
  EXPECT_FALSE(AntiFreeze::IsInUse());
  auto first = std::make_unique<CountingAntiFreeze>();
  EXPECT_EQ(AntiFreeze::Current(), first.get());
  EXPECT_TRUE(AntiFreeze::IsInUse());
  EXPECT_EQ(AntiFreeze::IdleTimeOut(), 250);
  {
    CountingAntiFreeze second;
    EXPECT_EQ(AntiFreeze::Current(), &second);
  }
  EXPECT_EQ(AntiFreeze::Current(), nullptr) << "destroying the newer one must empty the slot";
  EXPECT_FALSE(AntiFreeze::IsInUse()) << "no instance is active although one still exists";
  // With the slot empty, Pump reaches no instance, so first's count stays 0 although first still
  // exists and could be active.
  AntiFreeze::Pump(true, true);
  EXPECT_EQ(first->pending, 0);

  CountingAntiFreeze third;
  first.reset();
  EXPECT_EQ(AntiFreeze::Current(), nullptr) << "destroying the older one must empty the slot too";
}

TEST(AntiFreezePump, ProcessesPendingOnlyWhenWanted) {
  // Pump processes pending work only on an active instance and, when only-when-idle is set, only
  // after an idle slice or when forced; an inactive instance gets nothing even when idle and
  // forced.
  const struct {
    const char* name;
    bool active;
    bool onlyWhenIdle;
    bool idle;
    bool force;
    int expected;
  } rows[] = {
      {"idle slice", true, true, true, false, 1},
      {"slice with data", true, true, false, false, 0},
      {"slice with data, forced", true, true, false, true, 1},
      {"slice with data, not only when idle", true, false, false, false, 1},
      {"inactive", false, false, true, true, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    CountingAntiFreeze antiFreeze;
    antiFreeze.SetActive(row.active);
    antiFreeze.SetOnlyWhenIdle(row.onlyWhenIdle);
    // IsInUse follows SetActive, whatever the only-when-idle setting.
    EXPECT_EQ(AntiFreeze::IsInUse(), row.active);
    AntiFreeze::Pump(row.idle, row.force);
    EXPECT_EQ(antiFreeze.pending, row.expected);
  }
}

// The instance was made on the test's thread, so a worker thread sees nothing in use and its Pump,
// even idle and forced, processes nothing.
TEST(AntiFreezePump, OtherThreadsAreNeverPumped) {
  CountingAntiFreeze antiFreeze;
  bool inUse = true;
  std::thread worker([&] {
    inUse = AntiFreeze::IsInUse();
    AntiFreeze::Pump(true, true);
  });
  worker.join();
  EXPECT_FALSE(inUse);
  EXPECT_EQ(antiFreeze.pending, 0);
}

}  // namespace
