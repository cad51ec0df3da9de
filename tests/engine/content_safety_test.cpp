// Content from outside that must never crash a load nor reach beyond the content folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/content_error.h"
#include "tests/engine/content_folder.h"

namespace enginetest {
namespace {

using engine::ContentError;
using engine::World;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr const char* kHugeNumberScene =
    R"({"objects": [{"name": "A", "transform": {"position": [0, 1e400, 0]}}]})";

TEST(ContentNumbers, ANumberTooLargeToHoldIsAContentErrorWithFileAndPlace) {
  ContentFolder content;
  content.write("builds.json",
                R"({"main": {"scenes": [{"name": "Huge", "file": "scenes/huge.json"}]}})");
  const std::string scene = content.write("scenes/huge.json", kHugeNumberScene);
  const std::string asset = content.write(
      "assets/huge.json", R"({"TestTable": {"Levels": {"rows": [{"points": -1e999}]}}})");
  const std::string held =
      content.write("templates/Huge.json", R"({"name": "Huge", "layer": 1E+400})");
  const std::string resource =
      content.write("resources/Big/Huge.json", R"({"name": "Huge", "layer": 1E+400})");
  const auto place = [](const std::string& file, const char* where) {
    return AllOf(HasSubstr(file + ": line 1 column " + where), HasSubstr("is too large to hold"));
  };

  World world(content.config());
  world.scenes().load("Huge");
  EXPECT_THAT(world.log().takeErrors(), ElementsAre(place(scene, "58")));
  auto load = world.scenes().loadAsync("Huge");
  for (int i = 0; i < 5; ++i) world.step();
  EXPECT_TRUE(load->isDone());
  EXPECT_TRUE(load->failed());
  EXPECT_THAT(world.log().takeErrors(), ElementsAre(place(scene, "58")));
  EXPECT_EQ(world.assets().loadResource("Big/Huge"), nullptr);
  EXPECT_THAT(world.log().takeErrors(), ElementsAre(place(resource, "27")));
  try {
    (void)world.assets().findTemplate("Huge");
    ADD_FAILURE() << "a template with a number too large loaded";
  } catch (const ContentError& e) {
    EXPECT_THAT(e.what(), place(held, "27"));
  }
  try {
    (void)world.assets().find<TestTable>("Levels");
    ADD_FAILURE() << "an asset with a number too large loaded";
  } catch (const ContentError& e) {
    EXPECT_THAT(e.what(), place(asset, "47"));
  }
  EXPECT_TRUE(world.objectsInOrder().empty());
}

TEST(ContentNumbers, SyntaxErrorsStillNameTheirLineAndColumn) {
  ContentFolder content;
  const std::string scene =
      content.write("scenes/broken.json", "{\"objects\": [\n  {\"name\": }\n]}");
  World world(content.config());
  try {
    world.scenes().loadFile(scene);
    ADD_FAILURE() << "a broken file loaded";
  } catch (const ContentError& e) {
    EXPECT_THAT(e.what(), HasSubstr(scene + ": line 2 column 12: not valid JSON"));
  }
}

}  // namespace
}  // namespace enginetest
