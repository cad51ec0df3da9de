// The autopilot decides by looking only: across a real start of the game (consent, splash,
// menus, the shop, a level being fought) a decision leaves every field of every object and
// every stored key as it was, and what it hands back are only the touch layer's actions.
#include <sstream>

#include <gtest/gtest.h>

#include "app/inspector.h"
#include "autopilot/autopilot.h"
#include "engine/core/modules.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/store.h"

namespace {

std::string everything(engine::World& world) {
  std::ostringstream out;
  for (const engine::Scene* scene : world.scenes().loadedScenes()) {
    mechshift::printSceneTree(*scene, out);
  }
  mechshift::printSceneTree(world.survivorScene(), out);
  engine::PersistentStore& store = world.store();
  for (const std::string& key : store.keys()) {
    out << key << '=' << store.getString(key, "") << '/' << store.getInt(key) << '\n';
  }
  return out.str();
}

class ReadOnly : public testing::TestWithParam<const char*> {};

TEST_P(ReadOnly, DecisionsChangeNothingAndAreOnlyInput) {
  engine::WorldConfig config;
  config.modules = engine::linkedModules();
  config.build = GetParam();
  engine::World world(std::move(config));
  autopilot::Autopilot pilot(world, *autopilot::namedProfile("default"), 5);
  world.scenes().load(0);
  int taps = 0;
  int holds = 0;
  constexpr int kFrames = 60 * 40;
  for (int frame = 0; frame < kFrames; ++frame) {
    const bool check = frame % 15 == 0;
    const std::string before = check ? everything(world) : std::string();
    const autopilot::Actions actions = pilot.decide();
    if (check) {
      ASSERT_EQ(everything(world), before) << "frame " << frame;
    }
    for (const autopilot::Action& a : actions) {
      taps += a.kind == autopilot::Action::Kind::Tap;
      holds += a.kind == autopilot::Action::Kind::Hold;
    }
    pilot.act(actions);
    world.step();
    world.collectGarbage();
  }
  EXPECT_GT(taps, 5) << "it went through the menus";
  if (std::string_view(GetParam()) == "main") {
    EXPECT_GT(holds, 0) << "it fired in the level";
  }
}

INSTANTIATE_TEST_SUITE_P(Builds, ReadOnly, testing::Values("main", "second"));

}  // namespace
