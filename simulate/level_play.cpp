#include "simulate/level_play.h"

#include <cmath>

#include "engine/scene/scene_manager.h"
#include "simulate/full_play.h"
#include "simulate/sim_error.h"

namespace simulate {

namespace {

using engine::Value;

std::vector<FieldStep> goalPath(const Road& road, int level) {
  std::vector<FieldStep> steps = road.level.goal;
  for (FieldStep& step : steps) {
    if (const auto* name = std::get_if<std::string>(&step); name && *name == "{}") {
      step = static_cast<size_t>(level);
    }
  }
  return steps;
}

// The model's outcome, played through the game's own operations: the damage taken, each
// kill's points, and the check that ends the level.
Outcome playByModel(Game& game, int level, int goal, const Launch& launch, engine::Random& random) {
  const Road::Level& r = game.road().level;
  Driver& d = game.driver();
  const Outcome out = launch.setup.model.draw(level, goal, launch.profile.skill, random);
  const double hp = d.read(r.controller, {r.health}).asNumber();
  const std::vector<EnemyKind>& kinds = launch.setup.model.kinds;
  for (size_t k = 0; k < kinds.size(); ++k) {
    for (int i = 0; i < out.kills[k]; ++i)
      d.call(r.controller, r.addPoints, {Value::of(kinds[k].points)});
  }
  const double damage = out.won ? hp * (100 - out.healthLeftPct) / 100.0 : hp;
  if (damage > 0) d.call(r.controller, r.damage, {Value::of(damage), Value::name(r.damageMode)});
  d.call(r.controller, r.checkEnd, {});
  return out;
}

bool watchVideo(Game& game, DayTally& day) {
  const Road::Level& r = game.road().level;
  Driver& d = game.driver();
  if (!d.press(r.video)) return false;
  const int64_t before = game.coins();
  game.awaitShown(r.watch, 2);
  d.pressOrFail(r.watch);
  // A network with nothing to show pays nothing: the wait simply runs out.
  d.until([&] { return game.coins() != before; }, 4);
  ++day.videos;
  return game.coins() != before;
}

// From the objective panel to the end screen; true on a win.
Attempt playOne(Game& game, const Launch& launch, engine::Random& habits) {
  const Road::Level& r = game.road().level;
  Driver& d = game.driver();
  Attempt attempt;
  attempt.day = launch.day;
  attempt.session = launch.session;
  attempt.level = game.stored(game.road().keys.level);
  game.awaitShown(r.objectiveOk, 15);
  d.pressOrFail(r.objectiveOk);
  attempt.goal =
      static_cast<int>(d.read(r.controller, goalPath(game.road(), attempt.level)).asNumber());
  const bool byModel = launch.setup.fidelity == Fidelity::Model;
  const Outcome out = byModel ? playByModel(game, attempt.level, attempt.goal, launch, habits)
                              : playByAutopilot(game, launch, attempt.level);
  d.awaitOrFail([&] { return d.shown(r.winScreen) || d.shown(r.failScreen); }, 5,
                "the level's end");
  attempt.won = d.shown(r.winScreen);
  if (attempt.won != out.won)
    throw SimError("the game ended the level otherwise than the model drew");
  attempt.tenths = out.tenths;
  attempt.healthLeftPct = out.healthLeftPct;
  attempt.points = out.points;
  attempt.kills = out.kills;
  return attempt;
}

}  // namespace

void playLevels(Game& game, const Launch& launch, int count, engine::Random& habits,
                PlayerState& state, DayTally& day, std::vector<Attempt>& attempts) {
  const Road::Level& r = game.road().level;
  Driver& d = game.driver();
  for (int i = 0; i < count; ++i) {
    const int64_t before = game.coins();
    Attempt attempt = playOne(game, launch, habits);
    attempt.reward = game.coins() - before;
    ++day.attempts;
    day.wins += attempt.won ? 1 : 0;
    state.failuresInRow = attempt.won ? 0 : state.failuresInRow + 1;
    if (attempt.won && habits.value() < launch.profile.watchVideo)
      attempt.doubled = watchVideo(game, day);
    attempts.push_back(std::move(attempt));
    if (i + 1 == count) return;
    const int loads = game.world().scenes().loadsNotified();
    d.pressOrFail(attempts.back().won ? r.next : r.restart);
    d.awaitOrFail([&] { return game.world().scenes().loadsNotified() > loads; }, 60,
                  "the next level");
  }
}

}  // namespace simulate
