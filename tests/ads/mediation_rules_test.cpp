/*
 * Checks three ad mediation rules as plain functions, with no world or network behind them: how
 * priorities become an order, how long a network waits before it loads again, and how a unit index
 * wraps. The order and unit rules are tables of inputs and results. The retry rules take their
 * counter by reference and move it on, so those tests call them repeatedly on one variable and
 * collect the waits.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/marlin_units.h"
#include "ads/network_order.h"
#include "ads/retry_rule.h"

namespace ads {
namespace {

using Order = std::optional<std::vector<size_t>>;

TEST(NetworkOrder, OnlyArrangementsOfZeroToTheLastPlaceAreOrders) {
  const struct {
    std::vector<int> priorities;
    // Network indexes listed by place, not places by network: for {2, 0, 1} network 1 has place 0,
    // network 2 place 1 and network 0 place 2, giving {1, 2, 0}. A repeated, skipped or negative
    // place gives nullopt.
    Order order;
  } cases[] = {
      {{0, 1, 2}, Order{{0, 1, 2}}},       {{2, 1, 0}, Order{{2, 1, 0}}},
      {{1, 0, 2}, Order{{1, 0, 2}}},       {{2, 0, 1}, Order{{1, 2, 0}}},
      {{0, 2, 1}, Order{{0, 2, 1}}},       {{1, 2, 0}, Order{{2, 0, 1}}},
      {{3, 0, 2, 1}, Order{{1, 3, 2, 0}}}, {{0}, Order{{0}}},
      {{0, 0, 0}, std::nullopt},           {{0, 1, 1}, std::nullopt},
      {{0, 1, 3}, std::nullopt},           {{-1, 0, 1}, std::nullopt},
      {{0, 1, 2, 4}, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(networkOrder(c.priorities), c.order) << testing::PrintToString(c.priorities);
  }
}

TEST(RetryRule, TheFirstNetworkWaitsUpTo64SecondsAndStopsAfter20Retries) {
  int counter = 0;
  std::vector<double> delays;
  // An empty result is what ends the loop; a rule that never gave up would hang here.
  while (auto d = marlinRetryDelay(counter)) {
    EXPECT_EQ(d->clock, engine::TimeKind::Game);
    delays.push_back(d->seconds);
  }
  EXPECT_EQ(delays.size(), 20u);
  EXPECT_THAT(std::vector<double>(delays.begin(), delays.begin() + 7),
              testing::ElementsAre(2, 4, 8, 16, 32, 64, 64));
  EXPECT_EQ(delays.back(), 64);
  // Twenty waits and the refusal that ended the loop make 21 calls, and the refusing call has
  // counted too.
  EXPECT_EQ(counter, 21);
  EXPECT_FALSE(marlinRetryDelay(counter).has_value());
}

TEST(RetryRule, TheSecondNetworkNeverStopsAndNeverWaitsLongerThan64Seconds) {
  int attempt = 0;
  std::vector<double> delays;
  // A thousand calls go far past the point where doubling would overflow an int, so the 64 s cap
  // has to hold without computing such a power.
  for (int i = 0; i < 1000; ++i) delays.push_back(tarponRetryDelay(attempt).seconds);
  EXPECT_THAT(std::vector<double>(delays.begin(), delays.begin() + 7),
              testing::ElementsAre(2, 4, 8, 16, 32, 64, 64));
  EXPECT_EQ(delays.back(), 64);
}

// A scene may set an index outside the three unit ids: it wraps instead of reading past them.
TEST(MarlinUnits, IndexesWrapAroundTheList) {
  const std::vector<std::string> ids = {"a", "b", "c"};
  const struct {
    int index;
    const char* unit;
    int next;
  } cases[] = {{0, "a", 1}, {2, "c", 0}, {3, "a", 1}, {7, "b", 2}, {-1, "c", 0}, {-5, "b", 2}};
  // Negative indexes wrap upwards: -5 is 1 modulo 3, hence "b" with 2 next, whereas the % operator
  // alone would give -2.
  for (const auto& c : cases) {
    EXPECT_EQ(unitAt(ids, c.index), c.unit) << c.index;
    EXPECT_EQ(nextUnit(ids, c.index), c.next) << c.index;
  }
}

}  // namespace
}  // namespace ads
