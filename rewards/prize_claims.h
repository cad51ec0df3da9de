#pragma once

#include <optional>
#include <string>

#include <fmt/format.h>

#include "engine/core/world.h"
#include "platform/prizes/prize_board.h"

namespace rewards {

// The prize a claim of that part names, its unit and then its amount written to the log; none
// (and a warning) when that part is not there or has no such prize.
template <class Part>
std::optional<platform::Prize> lookUpPrize(engine::World& world, int number) {
  auto* part = world.instance<Part>();
  auto prize = part != nullptr ? part->GetReward(number) : std::nullopt;
  if (!prize) {
    world.log().warning(fmt::format("{}: no prize {}", Part::typeName, number));
    return std::nullopt;
  }
  world.log().info(prize->unit);
  world.log().info(std::to_string(prize->amount));
  return prize;
}

// The prize listeners hear their part's claim event while they are enabled.
template <class Part, class Listener>
void listenToPrizeClaims(Listener& listener, void (Listener::*handler)(int)) {
  if (auto* part = listener.world().template instance<Part>()) {
    part->onClaimPrize.add(&listener, handler);
  }
}

template <class Part, class Listener>
void stopListeningToPrizeClaims(Listener& listener, void (Listener::*handler)(int)) {
  if (auto* part = listener.world().template instance<Part>()) {
    part->onClaimPrize.remove(&listener, handler);
  }
}

}  // namespace rewards
