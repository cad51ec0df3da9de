/*
 * Copies enemy templates from the game's own content folder into a fresh world and checks that
 * each one works on arrival. The fixture keeps the shared test configuration and swaps its content
 * folder. The test sets up ground and player first, runs 120 frames, then reads the log, the
 * health component and the shooting.
 */
#include <gtest/gtest.h>

#include "combat/enemy_wrapper.h"
#include "combat/floating_text.h"
#include "combat/generic_ai.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "tests/combat/combat_world.h"

namespace combat {
namespace {

using engine::SceneObject;

// The game's own enemy templates, each copied into a world on a ground plane with a player.
struct EnemyTemplateTest : testing::TestWithParam<std::pair<const char*, AIType>> {
  engine::World world{gameContent()};

  static engine::WorldConfig gameContent() {
    engine::WorldConfig config = combatContent();
    config.contentDir = MECHSHIFT_CONTENT_DIR;
    return config;
  }
};

TEST_P(EnemyTemplateTest, LoadsWiredToItselfAndRunsWithoutErrors) {
  const auto& [name, type] = GetParam();
  world.createObject("Ground").add<engine::PlaneCollider>();
  SceneObject& player = world.createObject("Player");
  player.setTag("Player");
  player.setPosition({0, 0, 6});
  SceneObject& enemy = world.instantiate(world.assets().getTemplate(name), {}, {});
  steps(world, 120);
  for (const engine::Log::Line& line : world.log().lines()) {
    EXPECT_NE(line.level, engine::Log::Level::Error) << line.text;
  }
  auto* health = enemy.find<EnemyWrapper>();
  ASSERT_NE(health, nullptr);
  EXPECT_EQ(health->type, type);
  // A second listener would mean that copying the template doubled its death handling.
  EXPECT_EQ(health->onDeath.listenerCount(), 1u);
  EXPECT_FLOAT_EQ(health->curentHealth, health->maxHealth);
  ASSERT_TRUE(health->healthFiller);
  // Catches a copy whose bar reference still leads outside itself, to another object's bar.
  EXPECT_TRUE(health->healthFiller->sceneObject().isDescendantOf(enemy));
  if (auto* ai = enemy.find<GenericAI>()) {
    // One trigger would prove little, since the first frame attacks before the distance is
    // measured. A second one needs the player, 6 units away, to be in range.
    EXPECT_GT(ai->anim->triggerCount("Shoot"), 1);  // it found the player and fires
    EXPECT_TRUE(ai->bulletSpawnPoint->isDescendantOf(enemy));
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, EnemyTemplateTest,
                         testing::Values(std::pair{"EnemyRobot", AIType::Robot},
                                         std::pair{"EnemyCar", AIType::Car},
                                         std::pair{"EnemyZombie", AIType::Zombie},
                                         std::pair{"EnemyDragon", AIType::Drone}));

}  // namespace
}  // namespace combat
