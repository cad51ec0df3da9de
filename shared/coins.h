#pragma once

#include <string>
#include <string_view>

#include "engine/core/world.h"
#include "engine/store/ledger.h"
#include "shared/progress_keys.h"

namespace progress {

// Why a balance changed, as its ledger records it.
enum class CoinCause { LevelPayout, DailyReward, TimedPrize, Grant, Video, Purchase, SecondLife };

// A coin balance kept under one key of the saved progress. Every change of a balance goes
// through here: an add stops at the largest int the store keeps and a take refuses what the
// balance does not cover, each with a warning, and each change is written with its ledger entry
// in one write group.
class Coins {
 public:
  explicit Coins(engine::World& world, std::string_view balanceKey = TotalEarning);

  // A balance saved as something other than an int counts as 0.
  [[nodiscard]] int balance() const;
  // Adds amount and returns the new balance; coins beyond the largest balance are not paid, and a
  // negative amount pays nothing.
  int add(int amount, CoinCause cause);
  // Takes price when the balance covers it; false, taking nothing, when it does not.
  [[nodiscard]] bool take(int price, CoinCause cause);
  // Makes the balance value, as a grant.
  void setTo(int value);

 private:
  // The saved balance, warning when it is not a count of coins.
  [[nodiscard]] int checkedBalance() const;
  void warn(const std::string& message) const;

  engine::World& world_;
  std::string balanceKey_;
  engine::Ledger ledger_;
};

}  // namespace progress
