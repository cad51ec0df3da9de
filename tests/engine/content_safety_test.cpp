// Content from outside that must never crash a load nor reach beyond the content folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/animation/controller_library.h"
#include "engine/scene/content_error.h"
#include "engine/scene/object_builder.h"
#include "tests/engine/content_folder.h"

namespace enginetest {
namespace {

using engine::ContentError;
using engine::World;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

// 1e400 is well-formed JSON but exceeds the largest double, about 1.8e308, so the fault is the
// number's size and not the syntax.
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
  // The column is that of the number's first character. In the scene text "1e400" starts at column
  // 58; in the asset the minus sign, at column 47, counts as the start.
  const auto place = [](const std::string& file, const char* where) {
    return AllOf(HasSubstr(file + ": line 1 column " + where), HasSubstr("is too large to hold"));
  };

  // The build list is read while the world is constructed, so builds.json has to be written before
  // this.
  World world(content.config());
  // Loading a scene by name, now or asynchronously, reports bad content in the log and does not
  // throw, unlike getTemplate and find below.
  world.scenes().load("Huge");
  EXPECT_THAT(world.log().takeEngineErrors(), ElementsAre(place(scene, "58")));
  auto load = world.scenes().loadAsync("Huge");
  for (int i = 0; i < 5; ++i) world.step();
  EXPECT_TRUE(load->isDone());
  EXPECT_TRUE(load->failed());
  // Exactly one error is expected again, which holds because the earlier call emptied the log of
  // engine errors.
  EXPECT_THAT(world.log().takeEngineErrors(), ElementsAre(place(scene, "58")));
  // A resource that cannot be read gives null and a logged error, a third way of failing beside
  // the thrown and the purely logged ones.
  EXPECT_EQ(world.assets().loadResource("Big/Huge"), nullptr);
  EXPECT_THAT(world.log().takeEngineErrors(), ElementsAre(place(resource, "27")));
  try {
    (void)world.assets().getTemplate("Huge");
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
    // loadFile lets the ContentError through to its caller, so the message is caught here and not
    // looked for in the log. Column 12 is the closing brace that stands where a value should be.
    world.scenes().loadFile(scene);
    ADD_FAILURE() << "a broken file loaded";
  } catch (const ContentError& e) {
    EXPECT_THAT(e.what(), HasSubstr(scene + ": line 2 column 12: not valid JSON"));
  }
}

// An object whose children nest `depth` levels deep, as a scene file's text.
std::string nested(int depth, const std::string& leaf = R"({"name": "Leaf"})") {
  // The result holds depth + 1 objects: nested(2) is an N in an N around the leaf. The leaf can be
  // any object text, such as a reference to a template.
  std::string text;
  for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
  text += leaf;
  for (int i = 0; i < depth; ++i) text += "]}";
  return text;
}

// Gives the place of the object at that depth as errors write it: deepPlace(2) is
// "/objects/0/children/0/children/0".
std::string deepPlace(int depth) {
  std::string place = "/objects/0";
  for (int i = 0; i < depth; ++i) place += "/children/0";
  return place;
}

TEST(ContentDepth, ChildrenNestAsDeepAsTheLimitAndNoDeeper) {
  constexpr int kMost = engine::ObjectBuilder::kMaxDepth;
  ContentFolder content;
  const std::string deepest =
      content.write("scenes/deepest.json", R"({"objects": [)" + nested(kMost) + "]}");
  World world(content.config());
  world.scenes().loadFile(deepest);
  world.step();
  const std::vector<engine::SceneObject*> objects = world.objectsInOrder();
  // The top object has depth 0, so a limit of 1000 allows 1001 objects in one chain. The test
  // stops here on a wrong count because the lines below use the first and last object.
  ASSERT_EQ(objects.size(), size_t(kMost) + 1);
  engine::SceneObject& leaf = *objects.back();
  EXPECT_TRUE(leaf.activeInHierarchy());
  EXPECT_EQ(leaf.path().size(), 2u * kMost + 5);  // "/N" per level, then "/Leaf"
  // Instantiating the top object copies the whole chain, so a copy of the deepest hierarchy has to
  // work as well.
  EXPECT_EQ(world.instantiate(*objects.front(), {1, 2, 3}, {1, 0, 0, 0}).position(),
            glm::vec3(1, 2, 3));

  // One level too many and 100000 levels must give the same error at the same place, the first
  // object past the limit, so the builder has to stop there however much text follows.
  for (const int depth : {kMost + 1, 100000}) {
    SCOPED_TRACE(depth);
    const std::string deeper =
        content.write("scenes/deeper.json", R"({"objects": [)" + nested(depth) + "]}");
    World fresh(content.config());
    try {
      fresh.scenes().loadFile(deeper);
      ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
      EXPECT_THAT(e.what(), HasSubstr(deeper + ": " + deepPlace(kMost + 1) +
                                      ": children nest at most 1000 deep"));
    }
    // A refused scene leaves no objects behind, not even those above the limit.
    EXPECT_TRUE(fresh.objectsInOrder().empty());
  }
}

TEST(ContentDepth, TemplateCopiesCountTowardsTheLimitAndNeverHoldThemselves) {
  ContentFolder content;
  // Tall brings 600 levels and a leaf, 601 objects. Placed at depth 400 its leaf lands on 1000,
  // just allowed; placed at 401 it lands on 1001 and is refused.
  content.write("templates/Tall.json", nested(600));
  content.write("templates/Loop.json", R"({"template": "Loop"})");
  // Loop names itself directly, while Ping comes back to itself through Pong, so a check of the
  // immediate parent alone would miss the second case.
  content.write("templates/Ping.json", R"({"name": "Ping", "children": [{"template": "Pong"}]})");
  content.write("templates/Pong.json", R"({"template": "Ping"})");
  const std::string low = content.write(
      "scenes/low.json", R"({"objects": [)" + nested(400, R"({"template": "Tall"})") + "]}");
  const std::string high = content.write(
      "scenes/high.json", R"({"objects": [)" + nested(401, R"({"template": "Tall"})") + "]}");
  World world(content.config());
  world.scenes().loadFile(low);
  EXPECT_EQ(world.objectsInOrder().size(), 400u + 601u);
  try {
    world.scenes().loadFile(high);
    ADD_FAILURE() << "a copy of a template took the hierarchy past the limit";
  } catch (const ContentError& e) {
    // The error names the place in the scene where the template is used, not a place inside the
    // template.
    EXPECT_THAT(e.what(), HasSubstr(high + ": " + deepPlace(401) +
                                    "/template: children nest at "
                                    "most 1000 deep"));
  }
  for (const char* name : {"Loop", "Ping"}) {
    const std::string scene =
        content.write(std::string("scenes/") + name + ".json",
                      std::string(R"({"objects": [{"template": ")") + name + R"("}]})");
    try {
      world.scenes().loadFile(scene);
      ADD_FAILURE() << name << " was placed inside itself";
    } catch (const ContentError& e) {
      EXPECT_THAT(e.what(), HasSubstr("the template is placed inside itself")) << name;
    }
  }
}

TEST(ContentDepth, DeeplyNestedValuesAreRefusedWithoutBeingCopied) {
  const std::string deepList = std::string(100000, '[') + std::string(100000, ']');
  ContentFolder content;
  content.write("builds.json", R"({"main": {"scenes": )" + deepList + "}}");
  try {
    World world(content.config());
    ADD_FAILURE() << "a build list nested 100000 deep was taken";
  } catch (const ContentError& e) {
    // The complaint is about the first entry of "scenes", which is a list and not an object with a
    // name and a file. The text itself was parsed; its shape is what gets refused.
    EXPECT_THAT(e.what(), HasSubstr("each scene needs a \"name\" and a \"file\""));
  }
  content.write("builds.json", R"({"main": 3})");
  EXPECT_THROW(World(content.config()), ContentError);
  // A valid build list has to replace the bad one, or the world below could not be constructed.
  content.write("builds.json", R"({"main": {"scenes": []}})");

  World world(content.config());
  const std::string scene =
      content.write("scenes/listener.json",
                    R"({"objects": [{"name": "A", "components": [{"type": "Holder", "clicked": [)"
                    R"({"target": "/A", "op": "Sum", "arg": )" +
                        deepList + "}]}]}]}");
  try {
    world.scenes().loadFile(scene);
    ADD_FAILURE() << "a listener argument nested 100000 deep was taken";
  } catch (const ContentError& e) {
    // The place ends at "arg", so the argument is refused as a whole and the error does not
    // descend into its brackets.
    EXPECT_THAT(e.what(), HasSubstr(scene + ": /objects/0/components/0/clicked/0/arg"));
  }
}

TEST(ContentPaths, ABuildListCannotNameAFileOutsideTheContentFolder) {
  // The three forms are a path that climbs at once, an absolute path, and one that starts inside
  // the folder but climbs out: "scenes/../../outside.json" comes down to "../outside.json".
  for (const char* file : {"../outside.json", "/etc/passwd", "scenes/../../outside.json"}) {
    SCOPED_TRACE(file);
    ContentFolder content;
    // The file really exists and holds a valid scene, so a refusal cannot be put down to a missing
    // or broken file.
    content.write("../outside.json", R"({"objects": [{"name": "Outsider"}]})");
    const std::string builds = content.write(
        "builds.json",
        std::string(R"({"main": {"scenes": [{"name": "Out", "file": ")") + file + R"("}]}})");
    try {
      // The path is checked while the world reads its build list, before any scene is asked for.
      World world(content.config());
      ADD_FAILURE() << "the build list was taken";
    } catch (const ContentError& e) {
      EXPECT_THAT(e.what(), HasSubstr(builds + ": /main/scenes/0/file: a path inside the "
                                               "content folder"));
    }
  }
}

// A name must lead to a single scene, so two scenes cannot share one and an alias cannot reuse
// one. The error points at the later entry, here scene 1, or at the alias.
TEST(ContentNames, EachNameOfABuildPicksOneScene) {
  const struct {
    const char* builds;
    const char* error;
  } cases[] = {
      {R"({"main": {"scenes": [{"name": "Menu", "file": "a.json"}, {"name": "Menu", "file": "b.json"}]}})",
       "/main/scenes/1/name: \"Menu\" is the name of scene 0 already"},
      {R"({"main": {"scenes": [{"name": "Menu", "file": "a.json"}, {"name": "Play", "file": "b.json"}],
                    "aliases": {"Play": "Menu"}}})",
       "/main/aliases/Play: \"Play\" is the name of a scene"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.builds);
    ContentFolder content;
    const std::string builds = content.write("builds.json", c.builds);
    try {
      World world(content.config());
      ADD_FAILURE() << "the build list was taken";
    } catch (const ContentError& e) {
      EXPECT_THAT(e.what(), HasSubstr(builds + ": " + c.error));
    }
  }
}

TEST(ContentPaths, SymlinksAreFollowedBeforeTheFolderIsChecked) {
  namespace fs = std::filesystem;
  ContentFolder content;
  const std::string object = R"({"name": "Outsider", "layer": 3})";
  content.write("../outside/scene.json", R"({"objects": [)" + object + "]}");
  content.write("../outside/object.json", object);
  content.write("../outside/assets.json", R"({"TestTable": {"Evil": {"rows": []}}})");
  content.write("../outside/controller.json", "{}");
  content.write("scenes/inside.json", R"({"objects": [{"name": "Insider"}]})");
  content.write("builds.json", R"({"main": {"scenes": [{"name": "Out", "file": "scenes/out.json"},
                                                       {"name": "In", "file": "scenes/in.json"}]}})");
  // A relative target is resolved from the folder that holds the link: from content/scenes,
  // "../../outside" climbs past the content folder to its sibling. The link's own folder is made
  // first because create_symlink does not create it.
  const auto link = [&](const std::string& to, const std::string& at) {
    fs::create_directories(fs::path(content.dir()) / fs::path(at).parent_path());
    fs::create_symlink(to, fs::path(content.dir()) / at);
  };
  link("../../outside/scene.json", "scenes/out.json");
  link("inside.json", "scenes/in.json");
  link("../../outside/object.json", "templates/Evil.json");
  link("../../outside/object.json", "resources/Evil.json");
  link("../../outside/assets.json", "assets/evil.json");
  link("../../outside/controller.json", "animation/evil.json");
  // Here a folder is the link, so "Folder/object" names an ordinary file reached through a linked
  // parent. Checking only the last part of a path would not notice it.
  link("../../outside", "templates/Folder");
  const auto outside = HasSubstr("leads outside the content folder");

  World world(content.config());
  // The build list was accepted because "scenes/out.json" is written as an inside path; where the
  // link leads is checked when the scene is loaded.
  world.scenes().load("Out");
  EXPECT_THAT(world.log().takeEngineErrors(),
              ElementsAre(AllOf(HasSubstr("scenes/out.json"), outside)));
  EXPECT_EQ(world.scenes().activeScene(), nullptr);
  world.scenes().load("In");  // a link that stays inside is followed
  // The list is empty because the error from "Out" was already taken, so any entry would come from
  // loading "In".
  EXPECT_THAT(world.log().takeEngineErrors(), testing::IsEmpty());
  ASSERT_NE(world.scenes().activeScene(), nullptr);
  EXPECT_EQ(world.objectsInOrder().front()->name(), "Insider");

  EXPECT_EQ(world.assets().loadResource("Evil"), nullptr);
  EXPECT_THAT(world.log().takeEngineErrors(), ElementsAre(outside));
  for (const char* name : {"Evil", "Folder/object"}) {
    try {
      (void)world.assets().getTemplate(name);
      ADD_FAILURE() << "template " << name << " loaded from outside";
    } catch (const ContentError& e) {
      EXPECT_THAT(e.what(), outside);
    }
  }
  // The asset is looked up by its type and name within the files, so the linked file is met during
  // that search and not named by the caller.
  EXPECT_THROW((void)world.assets().find<TestTable>("Evil"), ContentError);
  try {
    (void)engine::ControllerLibrary::of(world).load(world, "evil");
    ADD_FAILURE() << "a controller loaded from outside";
  } catch (const ContentError& e) {
    EXPECT_THAT(e.what(), outside);
  }
}

}  // namespace
}  // namespace enginetest
