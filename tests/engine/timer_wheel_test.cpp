// The timer wheel against a plain list: every entry offered exactly when due, once per take,
// whether it sits in the ring, beyond it, in a bucket the clock jumped over, or was kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "engine/time/timer_wheel.h"

namespace enginetest {
namespace {

using engine::Timer;
using engine::TimerWheel;

std::vector<uint64_t> keysOf(std::vector<Timer> timers) {
  std::vector<uint64_t> keys;
  for (const Timer& t : timers) keys.push_back(t.key);
  std::sort(keys.begin(), keys.end());
  return keys;
}

struct Step {
  double frame;   // seconds the clock moves on
  double spread;  // new entries are due up to this far ahead
};

// Short frames, a clock jumping over many buckets and over the whole ring, entries due far
// beyond it, overdue and never.
TEST(TimerWheel, OffersExactlyWhatIsDueAndKeepsWhatStays) {
  const Step steps[] = {{1.0 / 60, 0.5},  {1.0 / 60, 30.0}, {0.3, 2.0},      {1.0 / 240, 0.01},
                        {20.0, 5.0},      {1.0 / 60, 1e4},  {1e3, 100.0},    {0.0, 0.02},
                        {1.0 / 60, -1.0}, {9.0, 9.0},       {1.0 / 30, 60.0}};
  std::mt19937 random(7);
  TimerWheel wheel;
  std::vector<Timer> waiting;
  double now = 0.0;
  uint64_t nextKey = 1;
  wheel.push({NAN, nextKey++});  // never due
  wheel.push({INFINITY, nextKey++});
  for (int round = 0; round < 40; ++round) {
    for (const Step& step : steps) {
      std::uniform_real_distribution<double> ahead(std::min(0.0, step.spread),
                                                   std::max(0.0, step.spread));
      for (int i = 0; i < 50; ++i) {
        const Timer t{now + ahead(random), nextKey++};
        wheel.push(t);
        waiting.push_back(t);
      }
      now += step.frame;
      std::vector<Timer> due, offered;
      std::copy_if(waiting.begin(), waiting.end(), std::back_inserter(due),
                   [&](const Timer& t) { return t.due <= now; });
      // A third stays, as entries not yet eligible do: offered again next time.
      std::erase_if(waiting, [&](const Timer& t) { return t.due <= now && t.key % 3 != 0; });
      wheel.takeDue(now, [&](const Timer& t) {
        offered.push_back(t);
        return t.key % 3 != 0;
      });
      ASSERT_EQ(keysOf(offered), keysOf(due)) << "at " << now;
      ASSERT_EQ(wheel.size(), waiting.size() + 2);
    }
  }
}

TEST(TimerWheel, RewriteChangesKeysAndDropsEntriesWherever) {
  TimerWheel wheel;
  for (uint64_t key = 1; key <= 100; ++key) wheel.push({static_cast<double>(key), key});
  wheel.rewrite([](Timer& t) {
    t.key += 1000;
    return t.key % 2 == 0;
  });
  std::vector<Timer> offered;
  wheel.takeDue(1e9, [&](const Timer& t) {
    offered.push_back(t);
    return true;
  });
  ASSERT_EQ(offered.size(), 50u);
  for (const Timer& t : offered) EXPECT_EQ(static_cast<uint64_t>(t.due) + 1000, t.key);
  EXPECT_EQ(wheel.size(), 0u);
}

}  // namespace
}  // namespace enginetest
