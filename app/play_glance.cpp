/*
 * Reads one frame's screen into a Glance. Level and score come from LevelNoText and PointsText, or
 * else from Score alone; what is not shown keeps the struct's default of -1.
 */
#include "app/play_glance.h"

#include <string_view>

#include "autopilot/screen.h"
#include "autopilot/sight.h"

namespace mechshift {

namespace {

using autopilot::firstNumber;
using autopilot::textOf;

// "125 / 200": the points and the goal.
void readScore(std::string_view text, Glance& g) {
  g.points = firstNumber(text);
  // The goal is read from after the slash, or the points would be found again; without a slash it
  // stays -1.
  const size_t slash = text.find('/');
  if (slash != std::string_view::npos) g.goal = firstNumber(text.substr(slash + 1));
}

}  // namespace

Glance glanceAt(engine::World& world) {
  const autopilot::Sight sight(world);
  const auto shown = [&](std::string_view name) { return sight.shown(name); };
  Glance g;
  if (const engine::SceneObject* level = shown("LevelNoText")) {
    g.level = firstNumber(textOf(level));
    readScore(textOf(shown("PointsText")), g);
  } else if (const engine::SceneObject* score = shown("Score")) {
    g.level = 0;  // the second build shows no level number in play
    readScore(textOf(score), g);
  }
  if (const engine::SceneObject* bar = shown("HealthBar")) {
    const float fill = autopilot::fillOf(autopilot::shownUnder(*bar, "Fill"));
    // Rounds to the nearest percent: a fill of 0.637 gives 64.2, cut to 64. A negative fill leaves
    // -1, as when there is no bar.
    if (fill >= 0.0f) g.health = static_cast<int>(fill * 100.0f + 0.5f);
  }
  g.won = shown("WinScreen") != nullptr || shown("LevelCompletePanel") != nullptr;
  g.lost = shown("FailScreen") != nullptr || shown("LevelFailedPanel") != nullptr;
  return g;
}

}  // namespace mechshift
