/*
 * Plays one player through the run's days and lays the results out as table rows, one per day and
 * one per level attempt. simulatePlayer draws a profile, then passes the same habits, state and
 * attempts to each playLaunch, so what one launch leaves behind carries into the next, while the
 * tally starts anew each day. The column functions name the values in the order the row functions
 * push them, so the two must change together.
 */
#include "simulate/player.h"

#include <filesystem>

#include <fmt/format.h>

#include "simulate/session.h"
#include "simulate/sim_error.h"

namespace simulate {

namespace {

constexpr int64_t kDay = 24 * 3600;

// Launches spread over the waking hours, from 8:00 to 22:00, a little apart each day.
int64_t launchTime(const Setup& setup, int day, int session, int sessions, engine::Random& random) {
  // With 2 sessions a slot is 25200 s, or 7 hours, and the jitter stays below 80% of it, 5 h 36
  // min, for a random value below 1. The launches then fall in 8:00 to 13:36 and 15:00 to 20:36
  // after firstDay, and cannot swap order.
  const int64_t slot = 14 * 3600 / std::max(sessions, 1);
  const int64_t jitter = static_cast<int64_t>(random.value() * static_cast<double>(slot) * 0.8);
  return setup.firstDay + day * kDay + 8 * 3600 + session * slot + jitter;
}

std::vector<int64_t> dayRow(int id, int day, const DayTally& t, const PlayerState& s) {
  std::vector<int64_t> row = {id,      day,     t.sessions,   t.attempts, t.wins,
                              s.level, s.coins, s.characters, s.streak};
  row.insert(row.end(), t.coins.begin(), t.coins.end());
  row.push_back(t.videos);
  for (const auto& network : t.adShows) row.insert(row.end(), network.begin(), network.end());
  row.push_back(s.stopped ? 1 : 0);
  return row;
}

std::vector<int64_t> attemptRow(int id, const Attempt& a) {
  std::vector<int64_t> row = {id,       a.day,           a.session, a.level, a.won ? 1 : 0,
                              a.tenths, a.healthLeftPct, a.points};
  row.insert(row.end(), a.kills.begin(), a.kills.end());
  row.push_back(a.reward);
  row.push_back(a.doubled ? 1 : 0);
  row.push_back(a.secondLife ? 1 : 0);
  return row;
}

}  // namespace

std::vector<std::string> dayColumns() {
  std::vector<std::string> columns = {"player", "day",   "sessions",   "attempts", "wins",
                                      "level",  "coins", "characters", "streak"};
  for (const char* source : kCoinColumns) columns.push_back(std::string("coins_") + source);
  columns.push_back("videos");
  for (const char* network : kNetworks) {
    for (const char* format : kFormats)
      columns.push_back(std::string("ads_") + network + "_" + format);
  }
  columns.push_back("stopped");
  return columns;
}

std::vector<std::string> attemptColumns(const LevelModel& model) {
  std::vector<std::string> columns = {"player", "day",         "session",         "level",
                                      "won",    "play_tenths", "health_left_pct", "points"};
  for (const EnemyKind& kind : model.kinds) columns.push_back("kills_" + kind.name);
  columns.push_back("reward");
  columns.push_back("doubled");
  columns.push_back("second_life");
  return columns;
}

PlayerRows simulatePlayer(const Setup& setup, int id, const std::string& folder) {
  const Profile profile = drawProfile(setup.population, setup.seed, id);
  // Launch times, play and quitting all draw from this one stream, so an added or moved draw
  // changes the ones after it for this player.
  engine::Random habits(mixSeed(setup.seed, static_cast<uint64_t>(id), 0x4ab175));
  const std::string storePath = folder + "/player" + std::to_string(id) + ".store";
  PlayerState state;
  PlayerRows rows;
  std::vector<Attempt> attempts;
  for (int day = 0; day < setup.days; ++day) {
    DayTally tally;
    // A stopped player still gets a row for each remaining day, with no sessions in it.
    const int sessions = state.stopped ? 0 : countOf(profile.sessionsPerDay, habits);
    for (int s = 0; s < sessions && !state.stopped; ++s) {
      const Launch launch{setup, profile, storePath, launchTime(setup, day, s, sessions, habits),
                          day,   s};
      try {
        playLaunch(launch, habits, state, tally, attempts);
      } catch (const SimError& e) {
        throw SimError(fmt::format("player {}, day {}, launch {}: {}", id, day, s + 1, e.what()));
      }
      // The chance grows with the current run of failures: a quit of 0.02 and 0.01 per failure
      // give 0.05 after three in a row. Stopping also drops the day's remaining sessions.
      const double quit = profile.quit + profile.quitPerFailure * state.failuresInRow;
      if (habits.value() < quit) state.stopped = true;
    }
    rows.days.push_back(dayRow(id, day, tally, state));
  }
  for (const Attempt& a : attempts) rows.attempts.push_back(attemptRow(id, a));
  // The error code overload keeps a failed removal from throwing away the finished rows.
  std::error_code ignored;
  for (const char* suffix : {"", "-wal", "-shm"})
    std::filesystem::remove(storePath + suffix, ignored);
  return rows;
}

}  // namespace simulate
