#include "app/play_glance.h"

#include <string_view>

#include "autopilot/screen.h"

namespace mechshift {

namespace {

using autopilot::firstNumber;
using autopilot::shown;
using autopilot::textOf;

// "125 / 200": the points and the goal.
void readScore(std::string_view text, Glance& g) {
  g.points = firstNumber(text);
  const size_t slash = text.find('/');
  if (slash != std::string_view::npos) g.goal = firstNumber(text.substr(slash + 1));
}

}  // namespace

Glance glanceAt(const engine::World& world) {
  Glance g;
  if (const engine::SceneObject* level = shown(world, "LevelNoText")) {
    g.level = firstNumber(textOf(level));
    readScore(textOf(shown(world, "PointsText")), g);
  } else if (const engine::SceneObject* score = shown(world, "Score")) {
    g.level = 0;  // the second build shows no level number in play
    readScore(textOf(score), g);
  }
  if (const engine::SceneObject* bar = shown(world, "HealthBar")) {
    const float fill = autopilot::fillOf(autopilot::shownUnder(*bar, "Fill"));
    if (fill >= 0.0f) g.health = static_cast<int>(fill * 100.0f + 0.5f);
  }
  g.won = shown(world, "WinScreen") != nullptr || shown(world, "LevelCompletePanel") != nullptr;
  g.lost = shown(world, "FailScreen") != nullptr || shown(world, "LevelFailedPanel") != nullptr;
  return g;
}

}  // namespace mechshift
