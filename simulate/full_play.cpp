#include "simulate/full_play.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "autopilot/autopilot.h"
#include "simulate/kill_count.h"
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

}  // namespace

Outcome playByAutopilot(Game& game, const Launch& launch, int level) {
  const Road::Level& r = game.road().level;
  Driver& d = game.driver();
  const uint64_t seed = mixSeed(launch.setup.seed, static_cast<uint64_t>(launch.profile.id),
                                static_cast<uint64_t>(launch.day * 64 + launch.session) << 8 |
                                    static_cast<uint64_t>(level & 0xff));
  autopilot::Autopilot pilot(game.world(), pilotProfile(launch.profile.skill), seed);
  engine::FrameClock& clock = game.world().clock();
  const double frame = clock.frameSeconds();
  clock.setFrameSeconds(kPilotFrame);
  const double start = clock.realTime();
  const KillsRoad& killsRoad = game.road().kills;
  KillCount kills(killsRoad, launch.setup.model.kinds);
  const bool ended = d.until(
      [&] {
        if (killsRoad.known()) kills.look(d);
        if (d.shown(r.winScreen) || d.shown(r.failScreen) ||
            d.read(r.controller, {r.gameOver}).boolean)
          return true;
        pilot.tick();
        return false;
      },
      kLongestLevel);
  clock.setFrameSeconds(frame);
  if (!ended)
    throw SimError(
        fmt::format("the autopilot neither won nor lost level {} in {} s", level, kLongestLevel));
  Outcome out;
  out.won = d.read(r.controller, {r.health}).asNumber() > 0;  // the end screen has the last word
  out.tenths = static_cast<int>(std::lround((clock.realTime() - start) * 10));
  // Without the road to the game's enemies, kills are not known at this fidelity.
  out.kills =
      killsRoad.known() ? kills.byKind() : std::vector<int>(launch.setup.model.kinds.size(), -1);
  out.points = static_cast<int>(d.read(r.controller, {r.points}).asNumber());
  const double hp = d.read(r.controller, {r.health}).asNumber();
  const double full = d.read(r.controller, {r.maxHealth}).asNumber();
  out.healthLeftPct =
      out.won && full > 0 ? std::clamp(static_cast<int>(std::lround(100 * hp / full)), 1, 100) : 0;
  return out;
}

}  // namespace simulate
