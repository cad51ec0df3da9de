#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/reflect/reflect.h"

namespace platform {

// One prize of the daily and timed rewards component: an amount and its unit ("Coins").
struct Prize {
  MECHSHIFT_TYPE(Prize);

 public:
  std::string unit;
  int amount = 0;
};

// The stand-in for one part of the daily and timed rewards component: a table of prizes
// and a claim event whose listeners get the claimed number. Its screens and schedule are
// its own; here a claim is made by calling Claim with the number.
class PrizeBoard : public engine::Component {
  MECHSHIFT_TYPE(PrizeBoard);

 public:
  std::vector<Prize> prizes;
  engine::Event<int> onClaimPrize;

  // The prize that the number claims, or none when the table has no such entry.
  [[nodiscard]] std::optional<Prize> GetReward(int number) const;
  // Raises onClaimPrize with the number; a number without a prize claims nothing.
  void Claim(int number);

 protected:
  // Where the prize of that number sits in the table.
  [[nodiscard]] virtual int indexOf(int number) const = 0;
};

// The daily part: its claims name the day, 1 for the first prize.
class DailyPrizes final : public PrizeBoard {
  MECHSHIFT_TYPE(DailyPrizes);

 protected:
  [[nodiscard]] int indexOf(int day) const override { return day - 1; }
};

// The timed part: its claims name the prize's index in the table.
class TimedPrizes final : public PrizeBoard {
  MECHSHIFT_TYPE(TimedPrizes);

 protected:
  [[nodiscard]] int indexOf(int index) const override { return index; }
};

}  // namespace platform
