#include "simulate/full_play.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "autopilot/autopilot.h"
#include "simulate/sim_error.h"

namespace simulate {

namespace {

// The longest a level may take; a player still fighting then is a stuck game.
constexpr double kLongestLevel = 600;
// The autopilot's reactions and aim are made for frames of this length.
constexpr double kPilotFrame = 1.0 / 60.0;

// Skill 0 plays as the autopilot's weak player, 1 as its strong one, and in between evenly.
autopilot::Profile pilotProfile(double skill) {
  autopilot::Profile p = *autopilot::namedProfile("default");
  p.reactionSeconds = std::lerp(0.6, 0.12, skill);
  p.aimErrorDegrees = std::lerp(12.0, 1.0, skill);
  p.lowHealth = std::lerp(0.25, 0.55, skill);
  return p;
}

// The share of health left after a win; -1 where the controller keeps no health.
int healthLeftPct(Driver& d, const Road::Level& r, bool won) {
  if (r.health.empty()) return -1;
  const double hp = d.read(r.controller, {r.health}).asNumber();
  const double full = d.read(r.controller, {r.maxHealth}).asNumber();
  return won && full > 0 ? std::clamp(static_cast<int>(std::lround(100 * hp / full)), 1, 100) : 0;
}

}  // namespace

Outcome playByAutopilot(Game& game, const Launch& launch, int level, KillCount& kills) {
  const Road::Level& r = game.road().level;
  Driver& d = game.driver();
  const uint64_t seed = mixSeed(launch.setup.seed, static_cast<uint64_t>(launch.profile.id),
                                static_cast<uint64_t>(launch.day * 64 + launch.session) << 8 |
                                    static_cast<uint64_t>(level & 0xff));
  autopilot::Autopilot pilot(game.world(), pilotProfile(launch.profile.skill), seed);
  const engine::FrameClock& clock = game.world().clock();
  const FrameLength frames(game.world(), kPilotFrame);
  const double start = clock.realTime();
  const std::vector<int> killsBefore = kills.byKind();
  const double pointsBefore = d.read(r.controller, {r.points}).asNumber();
  const std::string& offer = r.secondLife.offer;
  const bool ended = d.until(
      [&] {
        if (game.road().kills.known()) kills.look(d);
        if (d.shown(r.winScreen) || d.shown(r.failScreen) ||
            d.read(r.controller, {r.gameOver}).boolean || (!offer.empty() && d.shown(offer)))
          return true;
        pilot.tick();
        return false;
      },
      kLongestLevel);
  if (!ended)
    throw SimError(
        fmt::format("the autopilot neither won nor lost level {} in {} s", level, kLongestLevel));
  Outcome out;
  // Where the controller keeps health a win leaves some; the end screen has the last word.
  out.won = r.health.empty() || d.read(r.controller, {r.health}).asNumber() > 0;
  out.tenths = static_cast<int>(std::lround((clock.realTime() - start) * 10));
  out.kills = kills.byKind();
  for (size_t k = 0; k < out.kills.size(); ++k) out.kills[k] -= killsBefore[k];
  if (!game.road().kills.known()) out.kills.assign(out.kills.size(), -1);
  out.points = static_cast<int>(d.read(r.controller, {r.points}).asNumber() - pointsBefore);
  out.healthLeftPct = healthLeftPct(d, r, out.won);
  return out;
}

}  // namespace simulate
