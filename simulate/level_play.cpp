#include "simulate/level_play.h"

#include <cmath>

#include "engine/scene/scene_manager.h"
#include "simulate/full_play.h"
#include "simulate/menu_walk.h"
#include "simulate/sim_error.h"

namespace simulate {

namespace {

using engine::Value;

// The longest the game takes from the end of play to its end screen.
constexpr double kEndScreenSeconds = 8;
// At model fidelity the gameplay scene's motion is held (nothing in it needs to move: the
// model stands in for the play), so its waits may run in long frames: the end screen's wait
// and a video are a few frames, not one a 30th of a second.
constexpr double kHeldWaitFrame = 0.5;

void holdMotion(Game& game, const Launch& launch, bool inPlay) {
  const bool hold = inPlay && game.road().level.holdMotion &&
                    launch.setup.fidelity == Fidelity::Model && !launch.setup.everyFrame;
  game.world().clock().holdMotion(hold);
}

// Frames for a wait on real time in the gameplay scene.
FrameLength waitFrames(Game& game) {
  engine::FrameClock& clock = game.world().clock();
  return {game.world(), clock.motionHeld() ? kHeldWaitFrame : clock.frameSeconds()};
}

std::vector<FieldStep> goalPath(const Road& road, int level) {
  std::vector<FieldStep> steps = road.level.goal;
  for (FieldStep& step : steps) {
    if (const auto* name = std::get_if<std::string>(&step); name && *name == "{}") {
      step = static_cast<size_t>(level - 1 + road.level.goalLevelOne);
    }
  }
  return steps;
}

int goalOf(Game& game, int level) {
  const Road::Level& r = game.road().level;
  if (r.fixedGoal > 0) return r.fixedGoal;
  return static_cast<int>(game.driver().read(r.goalOf, goalPath(game.road(), level)).asNumber());
}

// The model's outcome, played through the game's own operations: each kill's points, then
// the damage taken and the check that ends the level, or the operation of a win or a loss.
Outcome playByModel(Game& game, int level, int goal, const Launch& launch, engine::Random& random) {
  const Road::Level& r = game.road().level;
  Driver& d = game.driver();
  const Outcome out = launch.setup.model.draw(level, goal, launch.profile.skill, random);
  const std::vector<EnemyKind>& kinds = launch.setup.model.kinds;
  for (size_t k = 0; k < kinds.size(); ++k) {
    for (int i = 0; i < out.kills[k]; ++i)
      d.call(r.controller, r.addPoints, {Value::of(kinds[k].points)});
  }
  if (r.damage.empty()) {
    d.call(r.controller, out.won ? r.won : r.lost, {});
    return out;
  }
  const double hp = d.read(r.controller, {r.health}).asNumber();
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
  const FrameLength frames = waitFrames(game);
  d.until([&] { return game.coins() != before; }, 4);
  ++day.videos;
  return game.coins() != before;
}

bool offersSecondLife(Game& game) {
  const std::string& offer = game.road().level.secondLife.offer;
  return !offer.empty() && game.driver().shown(offer);
}

// The video for a second life, watched as the habit says; true when the game gave one.
bool takeSecondLife(Game& game, const Profile& profile, engine::Random& habits, DayTally& day) {
  const Road::Level::SecondLife& r = game.road().level.secondLife;
  Driver& d = game.driver();
  if (habits.value() < profile.watchVideo && d.press(r.watch)) {
    ++day.videos;
    // A network with nothing to show gives nothing: the offer stays.
    if (d.until([&] { return !d.shown(r.offer); }, 4)) return true;
  }
  d.pressOrFail(r.decline);
  return false;
}

void addUp(Outcome& out, const Outcome& more) {
  out.won = more.won;
  out.tenths += more.tenths;
  out.points += more.points;
  out.healthLeftPct = more.healthLeftPct;
  for (size_t k = 0; k < out.kills.size(); ++k) {
    if (out.kills[k] >= 0) out.kills[k] += more.kills[k];  // -1 stays unknown
  }
}

// From the objective panel to the end screen, with a second life where the game offers one.
Attempt playOne(Game& game, const Launch& launch, engine::Random& habits, DayTally& day) {
  const Road& road = game.road();
  const Road::Level& r = road.level;
  Driver& d = game.driver();
  Attempt attempt;
  attempt.day = launch.day;
  attempt.session = launch.session;
  attempt.level = game.stored(road.keys.level) + 1 - road.keys.firstLevel;
  game.awaitShown(r.objectiveOk, 15);
  d.pressOrFail(r.objectiveOk);
  attempt.goal = goalOf(game, attempt.level);
  const bool byModel = launch.setup.fidelity == Fidelity::Model;
  KillCount kills(road.kills, launch.setup.model.kinds);
  auto play = [&] {
    return byModel ? playByModel(game, attempt.level, attempt.goal, launch, habits)
                   : playByAutopilot(game, launch, attempt.level, kills);
  };
  auto ended = [&] { return d.shown(r.winScreen) || d.shown(r.failScreen); };
  auto awaitEnd = [&] {
    d.awaitOrFail([&] { return ended() || offersSecondLife(game); }, kEndScreenSeconds,
                  "the level's end");
  };
  Outcome out = play();
  const FrameLength frames = waitFrames(game);
  awaitEnd();
  while (!ended() && takeSecondLife(game, launch.profile, habits, day)) {
    attempt.secondLife = true;
    addUp(out, play());
    awaitEnd();
  }
  d.awaitOrFail(ended, kEndScreenSeconds, "the level's end screen");
  attempt.won = d.shown(r.winScreen);
  if (byModel && attempt.won != out.won)
    throw SimError("the game ended the level otherwise than the model drew");
  attempt.tenths = out.tenths;
  // Where the road reads no health the model's figure is no measure of the game: unknown.
  attempt.healthLeftPct = r.health.empty() ? -1 : out.healthLeftPct;
  attempt.points = out.points;
  attempt.kills = out.kills;
  return attempt;
}

// Next or Restart; after the last level the game may go home, and the player walks the menu
// to a level again.
void toNextLevel(Game& game, const Launch& launch, bool won, engine::Random& habits) {
  const Road& road = game.road();
  Driver& d = game.driver();
  const int loads = game.world().scenes().loadsNotified();
  d.pressOrFail(won ? road.level.next : road.level.restart);
  d.awaitOrFail([&] { return game.world().scenes().loadsNotified() > loads; }, 60,
                "the next level");
  if (!game.inScene(road.menuScene)) return;
  holdMotion(game, launch, false);
  d.frames(1);  // the menu starts
  walkMenu(game, launch.profile, habits);
}

}  // namespace

void playLevels(Game& game, const Launch& launch, int count, engine::Random& habits,
                PlayerState& state, DayTally& day, std::vector<Attempt>& attempts) {
  const Road::Level& r = game.road().level;
  for (int i = 0; i < count; ++i) {
    holdMotion(game, launch, true);
    const int64_t before = game.coins();
    Attempt attempt = playOne(game, launch, habits, day);
    attempt.reward = game.coins() - before;
    ++day.attempts;
    day.wins += attempt.won ? 1 : 0;
    state.failuresInRow = attempt.won ? 0 : state.failuresInRow + 1;
    if (attempt.won && !r.video.empty() && habits.value() < launch.profile.watchVideo)
      attempt.doubled = watchVideo(game, day);
    attempts.push_back(std::move(attempt));
    if (i + 1 == count) return;
    toNextLevel(game, launch, attempts.back().won, habits);
  }
}

}  // namespace simulate
