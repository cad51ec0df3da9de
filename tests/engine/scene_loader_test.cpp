// A boot scene's loader: the scene it names loads when the loader starts.
#include <fstream>

#include <gtest/gtest.h>

#include "engine/scene/scene_manager.h"
#include "tests/engine/holder.h"

namespace enginetest {
namespace {

TEST(SceneLoader, LoadsTheNamedSceneOfTheBuildWhenItStarts) {
  engine::World world(testContent());
  const std::string path = testing::TempDir() + "/boot.json";
  std::ofstream(path) << R"({"objects": [{"name": "Boot",
    "components": [{"type": "SceneLoader", "sceneName": "Second"}]}]})";
  world.scenes().loadFile(path);
  EXPECT_EQ(world.scenes().activeScene()->name(), "boot");
  world.step();
  EXPECT_EQ(world.scenes().activeScene()->name(), "Second");
  EXPECT_TRUE(world.log().takeEngineErrors().empty());
}

}  // namespace
}  // namespace enginetest
