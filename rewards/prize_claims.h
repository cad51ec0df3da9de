#pragma once

#include <concepts>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "engine/core/world.h"
#include "platform/prizes/prize_board.h"

namespace rewards {

// One of the prize boards (the daily or the timed prizes), reached as the world's instance.
template <class Board>
concept PrizeBoardKind = std::derived_from<Board, platform::PrizeBoard>;

// The prize a claim on that board names, its unit and then its amount written to the log;
// none (and a warning) when the board is not there or has no such prize.
template <PrizeBoardKind Board>
std::optional<platform::Prize> lookUpPrize(engine::World& world, int number) {
  auto* board = world.instance<Board>();
  auto prize = board != nullptr ? board->GetReward(number) : std::nullopt;
  if (!prize) {
    world.log().warning(fmt::format("{}: no prize {}", Board::typeName, number));
    return std::nullopt;
  }
  world.log().info(prize->unit);
  world.log().info(std::to_string(prize->amount));
  return prize;
}

// The prize listeners hear their board's claim event while they are enabled.
template <PrizeBoardKind Board, class Listener>
void listenToPrizeClaims(Listener& listener, void (Listener::*handler)(int)) {
  if (auto* board = listener.world().template instance<Board>()) {
    board->onClaimPrize.add(&listener, handler);
  }
}

template <PrizeBoardKind Board, class Listener>
void stopListeningToPrizeClaims(Listener& listener, void (Listener::*handler)(int)) {
  if (auto* board = listener.world().template instance<Board>()) {
    board->onClaimPrize.remove(&listener, handler);
  }
}

}  // namespace rewards
