// The game's templates carry what a viewer draws: each form and each enemy kind a look of
// its own.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "engine/core/modules.h"
#include "engine/core/world.h"
#include "engine/render/visual.h"
#include "engine/scene/assets.h"

namespace viewer {
namespace {

using Look = std::tuple<engine::Shape, float, float, float>;

// A missing Visual throws, with the template's name, instead of returning a default look. The last
// loop of the test relies on this.
Look lookOf(engine::World& world, const char* name) {
  const auto* visual = world.assets().getTemplate(name).find<engine::Visual>();
  if (visual == nullptr) throw std::runtime_error(std::string(name) + " has no Visual");
  return {visual->shape, visual->colour.x, visual->colour.y, visual->colour.z};
}

// The set refuses a tuple it already holds, so a name fails only when shape and all three colour
// channels equal an earlier one's exactly.
void expectDistinct(engine::World& world, std::initializer_list<const char*> names) {
  std::set<Look> looks;
  for (const char* name : names) {
    EXPECT_TRUE(looks.insert(lookOf(world, name)).second) << name << " looks like another";
  }
}

TEST(ContentVisuals, FormsAndEnemyKindsLookUnmistakable) {
  engine::WorldConfig config;
  config.modules = engine::linkedModules();
  engine::World world(config);
  // Forms and enemies are compared in separate sets, so a form may share its look with an enemy.
  expectDistinct(world, {"Robot", "Car", "Dragon", "Heli", "Dinosaur"});
  expectDistinct(world, {"EnemyRobot", "EnemyCar", "EnemyZombie", "EnemyDragon"});
  // These need only have a Visual; their looks are not compared.
  for (const char* seen : {"PlayerBullet", "PlayerMissile", "Fireball", "EnemyProjectile",
                           "ZombieBite", "HealthPickup"}) {
    EXPECT_NO_THROW(lookOf(world, seen));
  }
}

}  // namespace
}  // namespace viewer
