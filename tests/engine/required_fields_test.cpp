// Fields a component cannot do without: a scene file that leaves one empty does not load.
#include <array>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/modules.h"
#include "engine/scene/content_error.h"
#include "engine/scene/scene_manager.h"
#include "tests/engine/holder.h"

namespace enginetest {
namespace {

// Has one required field of each kind, an object reference, an asset and a fixed array of
// references, beside one that may stay empty.
class Needy final : public engine::Component {
  // The braces are the body of reflect, which Probe instead defines outside its class.
  MECHSHIFT_TYPE(Needy) {
    r.requiredField("panel", &Needy::panel)
        .requiredField("table", &Needy::table)
        .requiredField("forms", &Needy::forms)
        .field("optional", &Needy::optional);
  }

 public:
  engine::Ref<engine::SceneObject> panel;
  engine::Asset<TestTable> table;
  // Counts as set only when both slots are; an error names the empty slot.
  std::array<engine::Ref<engine::SceneObject>, 2> forms;
  engine::Ref<engine::SceneObject> optional;
};

// Keeps the test content but swaps its modules for ones that know Needy, and TestTable for the
// table field.
engine::WorldConfig needyContent() {
  auto modules = std::make_shared<engine::Modules>();
  modules->types<Needy, TestTable>();
  engine::WorldConfig config = testContent();
  config.modules = modules;
  return config;
}

// The needy text is pasted after the "type" member and a comma, so it must be one or more JSON
// members without outer braces. Manager is the third object, which is why errors are expected at
// /objects/2.
std::string sceneWith(const std::string& name, const std::string& needy) {
  const std::string path = testing::TempDir() + "/required_" + name + ".json";
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // path is returned.
  std::ofstream(path) << R"({"objects": [{"name": "A"}, {"name": "B"},
    {"name": "Manager", "components": [{"type": "Needy", )"
                      << needy << "}]}]}";
  return path;
}

TEST(RequiredFields, AllSetLoadsAndTheOptionalOneMayStayEmpty) {
  engine::World world(needyContent());
  world.scenes().loadFile(
      sceneWith("all", R"("panel": "/A", "table": "Levels", "forms": ["/A", "/B"])"));
  const Needy* needy = world.findFirst<Needy>();
  ASSERT_NE(needy, nullptr);
  EXPECT_EQ(needy->forms[1]->name(), "B");
  EXPECT_FALSE(needy->optional);
}

// A missing key, a null and an array that is too short all count as not set. With "forms": ["/A"]
// slot 0 is filled and slot 1 is not, so the place ends in forms/1.
TEST(RequiredFields, OneLeftEmptyIsAContentErrorAtItsPlaceAndNothingLoads) {
  struct Case {
    const char* name;
    const char* fields;
    const char* place;
  };
  const Case cases[] = {
      {"no_panel", R"("table": "Levels", "forms": ["/A", "/B"])", "/components/0/panel"},
      {"null_panel", R"("panel": null, "table": "Levels", "forms": ["/A", "/B"])",
       "/components/0/panel"},
      {"no_table", R"("panel": "/A", "forms": ["/A", "/B"])", "/components/0/table"},
      {"short_forms", R"("panel": "/A", "table": "Levels", "forms": ["/A"])",
       "/components/0/forms/1"},
      {"null_form", R"("panel": "/A", "table": "Levels", "forms": [null, "/B"])",
       "/components/0/forms/0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::World world(needyContent());
    const std::string path = sceneWith(c.name, c.fields);
    try {
      world.scenes().loadFile(path);
      // Reached only when nothing was thrown; it records the failure and lets the other rows run.
      ADD_FAILURE() << "loaded";
    } catch (const engine::ContentError& e) {
      EXPECT_THAT(e.what(), testing::HasSubstr(path + ": /objects/2" + c.place));
      EXPECT_THAT(e.what(), testing::HasSubstr("required by Needy, not set"));
    }
    // A and B are valid by themselves, yet they must not stay behind either.
    EXPECT_TRUE(world.objectsInOrder().empty());
  }
}

}  // namespace
}  // namespace enginetest
