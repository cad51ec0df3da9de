/*
 * Checks a claim against a table of prizes and passes it on to listeners. The virtual indexOf
 * turns the claimed number into a table index, so both kinds of board share one bounds test.
 */
#include "platform/prizes/prize_board.h"

#include <climits>

#include <fmt/format.h>

namespace platform {

void Prize::reflect(engine::Reflect<Prize>& r) {
  r.field("unit", &Prize::unit).boundedField("amount", &Prize::amount, 0, INT_MAX);
}

void PrizeBoard::reflect(engine::Reflect<PrizeBoard>& r) {
  r.field("prizes", &PrizeBoard::prizes)
      .field("onClaimPrize", &PrizeBoard::onClaimPrize)
      .op("Claim", &PrizeBoard::Claim);
}

void DailyPrizes::reflect(engine::Reflect<DailyPrizes>& r) {
  r.base<PrizeBoard>().singleton(engine::SingletonRule::TakeLatest);
}

void TimedPrizes::reflect(engine::Reflect<TimedPrizes>& r) {
  r.base<PrizeBoard>().singleton(engine::SingletonRule::TakeLatest);
}

std::optional<Prize> PrizeBoard::GetReward(int number) const {
  const int index = indexOf(number);
  // With three prizes, daily number 3 gives index 2 and passes, while timed number 3 gives index 3
  // and daily number 0 gives -1, which have no prize.
  if (index < 0 || static_cast<size_t>(index) >= prizes.size()) return std::nullopt;
  return prizes[static_cast<size_t>(index)];
}

void PrizeBoard::Claim(int number) {
  if (!GetReward(number)) {
    world().log().warning(fmt::format("{}: no prize {} to claim", sceneObject().path(), number));
    return;
  }
  // Listeners get the claimed number, not the index: daily claim 1 raises 1.
  onClaimPrize.raise(number);
}

}  // namespace platform
