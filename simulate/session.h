#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/random.h"
#include "simulate/ad_fill.h"
#include "simulate/coin_ledger.h"
#include "simulate/profile.h"
#include "simulate/setup.h"

namespace simulate {

// What one player did on one day, added up over its launches.
struct DayTally {
  int sessions = 0, attempts = 0, wins = 0, videos = 0;
  CoinFlows coins{};  // from the save's ledger
  std::array<std::array<int64_t, kFormats.size()>, kNetworks.size()> adShows{};
};

// What a player carries from launch to launch besides its store.
struct PlayerState {
  int failuresInRow = 0;
  bool stopped = false;
  // As the store held them when the last launch closed.
  int level = 1, characters = 1, streak = 0;
  int64_t coins = 0;  // every coin balance
  LedgerPlaces ledgerRead;
};

// One level attempt as the attempts CSV has it; kills by the model's enemy kinds.
struct Attempt {
  int day = 0, session = 0, level = 0;
  bool won = false;
  int tenths = 0, healthLeftPct = 0, points = 0, goal = 0;
  std::vector<int> kills;
  int64_t reward = 0;
  bool doubled = false;     // a video on the win screen doubled the reward
  bool secondLife = false;  // a video gave a second life
};

// One launch of the game on the player's store at a universal time: consent once, splash,
// menu, daily reward, shop, levels and videos, as the player's habits have it.
struct Launch {
  const Setup& setup;
  const Profile& profile;
  std::string storePath;
  int64_t universalTime = 0;
  int day = 0, session = 0;
  int openLevel = 0;  // when above 0, the store opens the levels up to it before the launch
};

// Plays it; attempts are appended; the day's tally and the player's state go on.
void playLaunch(const Launch& launch, engine::Random& habits, PlayerState& state, DayTally& day,
                std::vector<Attempt>& attempts);

}  // namespace simulate
