// Copies of templates placed in a scene file, as the scene's own objects.
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/rigid_body.h"
#include "engine/scene/content_error.h"
#include "engine/scene/scene_manager.h"
#include "engine/widgets/fill_image.h"
#include "tests/engine/holder.h"

namespace enginetest {
namespace {

using engine::SceneObject;
using engine::World;

TEST(TemplateInstances, AreCopiesInTheSceneWithTheirOwnReferencesAndTheKeysBesideThem) {
  World world(testContent());
  world.scenes().loadFile(MECHSHIFT_TEST_DIR "/engine/content/scenes/instances.json");
  ASSERT_TRUE(world.log().takeEngineErrors().empty());
  const auto holders = world.findAll<Holder>();
  ASSERT_EQ(holders.size(), 3u);  // two copies, then the manager
  SceneObject& left = holders[0]->sceneObject();
  SceneObject& right = holders[1]->sceneObject();
  EXPECT_EQ(left.path(), "/Squad/Left");
  EXPECT_EQ(left.position(), glm::vec3(-2, 0, 0));
  EXPECT_TRUE(left.activeInHierarchy());
  EXPECT_FALSE(right.activeSelf());
  EXPECT_FALSE(left.isTemplate());
  // Each copy's references point at its own parts, not at the template's.
  EXPECT_EQ(holders[0]->self.get(), &left);
  EXPECT_EQ(holders[1]->trail->sceneObject().parent(), &right);
  ASSERT_EQ(right.childCount(), 2u);
  EXPECT_EQ(right.child(1)->name(), "Extra");
  // The scene's own references reach into the copies.
  Holder& manager = *holders[2];
  EXPECT_EQ(manager.self.get(), &left);
  ASSERT_TRUE(manager.target);
  EXPECT_EQ(manager.target->sceneObject().parent(), &right);
}

TEST(TemplateInstances, AMissingTemplateIsAContentErrorNamingThePlaceAndNothingLoads) {
  World world(testContent());
  const std::string path = testing::TempDir() + "/instance_missing.json";
  std::ofstream(path) << R"({"objects": [{"name": "A"}, {"template": "Nope"}]})";
  try {
    world.scenes().loadFile(path);
    ADD_FAILURE() << "loaded";
  } catch (const engine::ContentError& e) {
    EXPECT_THAT(e.what(), testing::HasSubstr(path + ": /objects/1/template"));
    EXPECT_THAT(e.what(), testing::HasSubstr("Nope"));
  }
  EXPECT_TRUE(world.objectsInOrder().empty());
}

// What a template's file sets through a property (a kinematic body, a fill) its copies have.
TEST(TemplateInstances, CopiesTakeTheSettablePropertiesToo) {
  World world(testContent());
  SceneObject& original = world.createObject("Crate");
  original.setActive(false);
  original.add<engine::RigidBody>().setKinematic(true);
  original.add<engine::FillImage>().setFill(0.3f);
  SceneObject& copy = world.instantiate(original, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
  EXPECT_TRUE(copy.find<engine::RigidBody>()->isKinematic());
  EXPECT_FLOAT_EQ(copy.find<engine::FillImage>()->fill(), 0.3f);
}

}  // namespace
}  // namespace enginetest
