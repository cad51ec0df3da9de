// The end of a level and the pause, where the clock they wait on and the controls they leave
// behind matter.
#include <array>
#include <functional>

#include <gtest/gtest.h>

#include "engine/scene/assets.h"
#include "engine/store/store.h"
#include "gameplay/game_manager.h"
#include "tests/gameplay/gameplay_world.h"

namespace gameplay {
namespace {

using engine::SceneObject;
using engine::World;

// A controller of level 1 of the "Short" table with its screens and its five control
// overlays, started.
struct Level {
  World world{gameplayContent()};
  GameManager& manager = world.createObject("GameManager").add<GameManager>();

  Level() {
    world.store().setInt("Level", 1);
    manager.levelData = &world.assets().get<LevelDataSO>("Short");
    for (auto* screen : {&manager.winScreen, &manager.failScreen, &manager.pauseScreen}) {
      *screen = &world.createObject("Screen");
      (*screen)->setActive(false);
    }
    for (auto* overlay : overlays()) *overlay = &world.createObject("Overlay");
    world.step();
  }
  // By form: Walk, Car, Dragon, Heli, Dinosaur.
  std::array<engine::Ref<SceneObject>*, kFormCount> overlays() {
    return {&manager.robotCanvas, &manager.carCanvas, &manager.dragonCanvas, &manager.heliCanvas,
            &manager.dinosaurCanvas};
  }
  void advanceRealSeconds(double seconds) {
    const double until = world.clock().realTime() + seconds;
    while (world.clock().realTime() < until) world.step();
  }
};

// An interstitial or a pause may hold the time scale at 0 as the level ends: the end screens
// wait on real time and come all the same.
TEST(LevelEnd, TheEndScreensComeAfterTwoRealSecondsUnderTimeScaleZero) {
  const struct {
    const char* end;
    std::function<void(GameManager&)> reach;
    engine::Ref<SceneObject> GameManager::*screen;
  } cases[] = {
      {"win",
       [](GameManager& m) {
         m.AddPoints(m.goal());
         m.CheckGameOver();
       },
       &GameManager::winScreen},
      {"fail", [](GameManager& m) { m.UpdateHealth(m.maxHealth, HealthMode::subtract); },
       &GameManager::failScreen},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.end);
    Level level;
    level.world.clock().setTimeScale(0.0f);
    c.reach(level.manager);
    SceneObject& screen = *(level.manager.*c.screen);
    level.advanceRealSeconds(1.9);
    EXPECT_FALSE(screen.activeSelf());
    level.advanceRealSeconds(0.2);
    EXPECT_TRUE(screen.activeSelf());
  }
}

// Pause takes every overlay away; Resume brings back the one of the current form alone.
TEST(LevelPause, ResumeBringsBackTheControlsOfTheCurrentForm) {
  for (int form = 0; form < kFormCount; ++form) {
    SCOPED_TRACE(form);
    Level level;
    level.manager.playerState = MyPlayerState(form);
    level.manager.Pause();
    for (auto* overlay : level.overlays()) EXPECT_FALSE((*overlay)->activeSelf());
    level.manager.Resume();
    EXPECT_EQ(level.world.clock().timeScale(), 1.0f);
    EXPECT_FALSE(level.manager.pauseScreen->activeSelf());
    for (int other = 0; other < kFormCount; ++other) {
      EXPECT_EQ((*level.overlays()[static_cast<size_t>(other)])->activeSelf(), other == form)
          << "overlay " << other;
    }
  }
}

}  // namespace
}  // namespace gameplay
