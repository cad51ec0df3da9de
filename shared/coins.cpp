/*
 * Changes a saved coin balance and records the cause of each change through the ledger. add and
 * take first read the balance through checkedBalance, which warns of odd saved values, then work
 * out the new balance and hand it to the ledger. Refused changes return before the ledger is
 * touched, so they leave no entry.
 */
#include "shared/coins.h"

#include <algorithm>
#include <climits>

#include <fmt/format.h>

#include "engine/store/store.h"
#include "engine/text/format.h"

namespace progress {
namespace {

// These texts are stored in the ledger, and the simulator's CoinLedger looks up its columns by
// them, so a reworded cause needs its mapping changed too.
std::string_view nameOf(CoinCause cause) {
  switch (cause) {
    case CoinCause::LevelPayout:
      return "level payout";
    case CoinCause::DailyReward:
      return "daily reward";
    case CoinCause::TimedPrize:
      return "timed prize";
    case CoinCause::Grant:
      return "grant";
    case CoinCause::Video:
      return "video";
    case CoinCause::Purchase:
      return "purchase";
    case CoinCause::SecondLife:
      return "second life";
  }
  return "unknown";
}

}  // namespace

Coins::Coins(engine::World& world, std::string_view balanceKey)
    : world_(world), balanceKey_(balanceKey), ledger_(world.store(), balanceKey) {}

int Coins::balance() const {
  return world_.store().getInt(balanceKey_);
}

int Coins::add(int amount, CoinCause cause) {
  const int before = checkedBalance();
  if (amount < 0) {
    warn(fmt::format("a {} of {} coins is below 0; nothing is paid", nameOf(cause), amount));
    return before;
  }
  // Summed in 64 bits because the int sum could overflow. From 2147483600, adding 100 wants
  // 2147483700: the balance stops at 2147483647 and the warning reports 53 coins unpaid.
  const long long wanted = static_cast<long long>(before) + amount;
  if (wanted > INT_MAX) {
    warn(fmt::format("the balance {} is full at {}; {} of the {} coins of a {} are not paid",
                     before, INT_MAX, wanted - INT_MAX, amount, nameOf(cause)));
  }
  const int after = static_cast<int>(std::min<long long>(wanted, INT_MAX));
  ledger_.change(after, nameOf(cause));
  return after;
}

bool Coins::take(int price, CoinCause cause) {
  const int before = checkedBalance();
  if (price < 0) {
    warn(fmt::format("a {} priced {} coins is below 0; nothing is taken", nameOf(cause), price));
    return false;
  }
  // A price equal to the balance passes and leaves 0. A shortfall is refused without a log
  // message, so the caller learns of it only from the result.
  if (before < price) return false;
  ledger_.change(before - price, nameOf(cause));
  return true;
}

void Coins::setTo(int value) {
  (void)checkedBalance();  // warns of what it writes over
  ledger_.change(value, nameOf(CoinCause::Grant));
}

int Coins::checkedBalance() const {
  engine::PersistentStore& store = world_.store();
  if (const std::optional<std::string> text = store.getString(balanceKey_)) {
    warn(fmt::format("holds the text \"{}\", not a number of coins; it counts as 0",
                     engine::excerpt(*text)));
  }
  const int saved = store.getInt(balanceKey_);
  // Only reported, not corrected: adding 50 to a saved -20 gives 30.
  if (saved < 0) warn(fmt::format("the saved balance {} is below 0", saved));
  return saved;
}

void Coins::warn(const std::string& message) const {
  world_.log().warning(fmt::format("\"{}\": {}", balanceKey_, message));
}

}  // namespace progress
