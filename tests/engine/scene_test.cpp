/*
 * Checks how scene files and templates become live objects in a world: loading by build name or by
 * path, at once or over several frames, copying templates, and refusing bad content. Most tests
 * share a fixture whose world reads the test content and whose manager() fetches a Holder from it.
 * Failures come out in two ways: load by name writes an engine error to the world's log and
 * returns, while loadFile throws ContentError. The tests that run through tables of files make a
 * new world for each row, so nothing from one row reaches the next.
 */
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/content_error.h"
#include "tests/engine/holder.h"

namespace enginetest {
namespace {

using engine::ContentError;
using engine::LoadMode;
using engine::SceneObject;
using engine::World;
using testing::HasSubstr;

struct SceneTest : testing::Test {
  World world{testContent()};
  // A scene with a Holder must be loaded first, since the result is dereferenced unchecked. The
  // reference does not outlast a single load of another scene, which destroys the Holder.
  Holder& manager() { return *world.findFirst<Holder>(); }
};

TEST_F(SceneTest, LoadsFieldsReferencesAssetsAndEvents) {
  world.scenes().load("First");
  Holder& h = manager();
  EXPECT_EQ(h.count, 3);
  EXPECT_FLOAT_EQ(h.speed, 0.5f);
  EXPECT_TRUE(h.flag);
  EXPECT_EQ(h.title, "hello");
  EXPECT_EQ(h.state, Form::Car);
  EXPECT_EQ(h.offset, glm::vec3(1, 2, 3));
  EXPECT_EQ(h.self.get(), &h.sceneObject());
  ASSERT_TRUE(h.target);
  EXPECT_EQ(h.target->label, "button");
  ASSERT_EQ(h.others.size(), 2u);
  EXPECT_EQ(h.others[1]->name(), "Button");
  ASSERT_TRUE(h.table);
  EXPECT_EQ(h.table->rows.at(1).points, 300);
  ASSERT_TRUE(h.bullet);
  // The field refers to the template itself, not to a copy made while loading.
  EXPECT_TRUE(h.bullet->isTemplate());
  EXPECT_EQ(h.sceneObject().tag(), "GameController");
  EXPECT_NEAR(h.sceneObject().eulerAngles().y, 90.0f, 1e-3f);
  // Probe changes calls by one in Tick and by the argument in Add; after this raise the total must
  // be 5. The button is inactive in this scene, so calls bound to an event reach inactive objects
  // too.
  h.clicked.raise();
  EXPECT_EQ(h.target->calls, 5);
}

// Only the parent has to be switched on for the button to wake. The journal is attached after
// loading, and note drops entries until then, so a wake that had already run would leave "button
// enable" alone. No start appears, because activation by itself does not run it.
TEST_F(SceneTest, ObjectLoadedInactiveWaitsToWake) {
  world.scenes().load("First");
  Probe* button = manager().target.get();
  EXPECT_FALSE(button->sceneObject().activeInHierarchy());
  std::vector<std::string> journal;
  button->journal = &journal;
  button->sceneObject().parent()->setActive(true);
  EXPECT_THAT(journal, testing::ElementsAre("button wake", "button enable"));
}

// The fault is in the second object, so finding no Probe and no active scene shows that a failed
// load does not leave a half-built scene.
TEST_F(SceneTest, BrokenFileNamesFileAndPlaceAndLoadsNothing) {
  world.scenes().load("Broken");
  const auto errors = world.log().takeEngineErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], HasSubstr("broken.json: /objects/1/components/0/spede"));
  EXPECT_THAT(errors[0], HasSubstr("Holder has no field \"spede\""));
  EXPECT_EQ(world.findFirst<Probe>(), nullptr);
  EXPECT_EQ(world.scenes().activeScene(), nullptr);
}

// Each place is a path of keys and zero-based indexes into the JSON, so
// /objects/0/components/0/count is a field of the first component of the first object. The large
// numbers are picked for what careless narrowing would make of them: 4294967297 is 2^32 + 1 and
// would become the valid enum number 1, and 18446744073709551615 is 2^64 - 1 and would become -1.
// 1e39 is too large for a float, though not for a double.
TEST_F(SceneTest, BadFilesAreContentErrors) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"{\"objects\": [", "line 1"},
      {"{\"objects\": [{\"components\": []}]}", "/objects/0: an object needs a \"name\""},
      {"{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Nope\"}]}]}",
       "/objects/0/components/0/type: no component type named \"Nope\""},
      {"{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Holder\", \"count\": "
       "\"x\"}]}]}",
       "/objects/0/components/0/count: expected a whole number"},
      {"{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Holder\", \"self\": "
       "\"/Nowhere\"}]}]}",
       "/objects/0/components/0/self: nothing at \"/Nowhere\""},
      {"{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Holder\", \"state\": "
       "\"Boat\"}]}]}",
       "no enum value named \"Boat\""},
      {"{\"objects\": [{\"name\": \"A\", \"colour\": 1}]}", "unknown object field \"colour\""},
      {"{\"objects\": [{\"name\": \"A\", \"layer\": 3000000000}]}",
       "/objects/0/layer: expected a whole number from -2147483648 to 2147483647"},
      {"{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Holder\", \"count\": "
       "-3000000000}]}]}",
       "/objects/0/components/0/count: expected a whole number from"},
      {"{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Holder\", \"count\": "
       "18446744073709551615}]}]}",
       "/objects/0/components/0/count: expected a whole number from"},
      {"{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Holder\", \"state\": "
       "4294967297}]}]}",
       "/objects/0/components/0/state: expected a whole number from"},
      {"{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Holder\", \"speed\": "
       "1e300}]}]}",
       "/objects/0/components/0/speed: expected a number within"},
      {"{\"objects\": [{\"name\": \"A\", \"transform\": {\"position\": [0, 1e39, 0]}}]}",
       "/objects/0/transform/position/1: expected a number within"},
      {"{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Holder\", \"table\": "
       "\"Missing\"}]}]}",
       "no TestTable named \"Missing\""},
      {"{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Collider\"}]}]}",
       "/objects/0/components/0/type: Collider cannot be placed"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "count": 1,
        "fields": {"count": 2}}]}]})",
       "/objects/0/components/0/fields/count: \"count\" is given both here and beside \"type\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "fields": 3}]}]})",
       "/objects/0/components/0/fields: expected an object with the fields of Holder"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "fields": {"x": 1}}]}]})",
       "/objects/0/components/0/fields/x: Holder has no field \"x\""},
  };
  const std::string path = testing::TempDir() + "/bad_scene.json";
  for (const auto& c : cases) {
    World fresh(testContent());
    // The rows share one path: opening the stream empties the file, and the temporary closes it
    // before loadFile reads it.
    std::ofstream(path) << c.text;
    try {
      fresh.scenes().loadFile(path);
      ADD_FAILURE() << "loaded: " << c.text;
    } catch (const ContentError& e) {
      EXPECT_THAT(e.what(), HasSubstr(path)) << c.text;
      EXPECT_THAT(e.what(), HasSubstr(c.expected)) << c.text;
    }
    EXPECT_TRUE(fresh.objectsInOrder().empty()) << c.text;
  }
}

// Beside the component's fields, the key "type" already names the component's kind, so a field
// called type can be set only inside "fields". The second row mixes both forms: count 4 comes from
// outside the block and type "Gem" from inside it.
TEST_F(SceneTest, FieldsMayBeGivenInsideFieldsWhereAFieldIsNamedType) {
  const struct {
    const char* component;
    const char* type;
    int count;
  } cases[] = {
      {R"({"type": "Holder", "fields": {"type": "Coin", "count": 2}})", "Coin", 2},
      {R"({"type": "Holder", "count": 4, "fields": {"type": "Gem"}})", "Gem", 4},
      {R"({"type": "Holder", "count": 5})", "", 5},
  };
  const std::string path = testing::TempDir() + "/fields_scene.json";
  for (const auto& c : cases) {
    World fresh(testContent());
    std::ofstream(path) << R"({"objects": [{"name": "A", "components": [)" << c.component << "]}]}";
    fresh.scenes().loadFile(path);
    Holder* h = fresh.findFirst<Holder>();
    ASSERT_NE(h, nullptr) << c.component;
    EXPECT_EQ(h->type, c.type) << c.component;
    EXPECT_EQ(h->count, c.count) << c.component;
  }
}

TEST_F(SceneTest, ATemplateCannotBeDestroyedOnlyItsCopies) {
  SceneObject& bulletTemplate = world.assets().getTemplate("Bullet");
  // glm takes w first, so this quaternion means no rotation.
  engine::Ref<SceneObject> copy = &world.instantiate(bulletTemplate, {}, glm::quat(1, 0, 0, 0));
  world.destroy(bulletTemplate);
  EXPECT_FALSE(bulletTemplate.isDestroyed());
  EXPECT_THAT(world.log().takeEngineErrors(),
              testing::ElementsAre("/Bullet: a template cannot be destroyed, only its copies"));
  world.destroy(*copy);
  // No step lies between, so the reference must turn empty as soon as destroy returns.
  EXPECT_FALSE(copy);
}

// A copy knows its template, through copies of copies too; its parts and plain objects do not.
TEST_F(SceneTest, ACopyRemembersItsTemplate) {
  SceneObject& bulletTemplate = world.assets().getTemplate("Bullet");
  SceneObject& a = world.instantiate(bulletTemplate, glm::vec3(5, 0, 0), glm::quat(1, 0, 0, 0));
  SceneObject& b = world.instantiate(a, nullptr, true);
  EXPECT_EQ(a.templateName(), "Bullet");
  EXPECT_EQ(b.templateName(), "Bullet");
  EXPECT_EQ(a.child(0)->templateName(), "");
  EXPECT_EQ(bulletTemplate.templateName(), "");
}

// References within the template are redirected to the matching parts of each copy: self leads to
// the copy, and trail to a component on the copy's own first child. Kept as they were, they would
// tie both bullets to the template. The copies are active although the template is not.
TEST_F(SceneTest, TemplateCopiesPointAtTheirOwnParts) {
  SceneObject& bulletTemplate = world.assets().getTemplate("Bullet");
  SceneObject& a = world.instantiate(bulletTemplate, glm::vec3(5, 0, 0), glm::quat(1, 0, 0, 0));
  SceneObject& b = world.instantiate(bulletTemplate, glm::vec3(9, 0, 0), glm::quat(1, 0, 0, 0));
  Holder* ha = a.find<Holder>();
  Holder* hb = b.find<Holder>();
  EXPECT_EQ(ha->self.get(), &a);
  EXPECT_EQ(hb->self.get(), &b);
  EXPECT_EQ(&ha->trail->sceneObject(), a.child(0));
  EXPECT_EQ(a.position(), glm::vec3(5, 0, 0));
  EXPECT_TRUE(a.activeInHierarchy());
  EXPECT_FALSE(bulletTemplate.activeInHierarchy());
  EXPECT_EQ(world.findAll<Holder>().size(), 2u);  // the template is in no scene
}

TEST_F(SceneTest, ACopyPlacedInsideItsOwnOriginalCopiesTheOriginalAsItWas) {
  SceneObject& root = world.createObject("Root");
  // The inner call makes Branch first, so the chain is Root, Branch, Leaf.
  SceneObject& leaf = world.createObject("Leaf", &world.createObject("Branch", &root));
  // The copy is attached below part of what is being copied. If the children were read while it
  // grew there, it would meet itself and go on copying.
  SceneObject& copy = world.instantiate(root, &leaf);
  EXPECT_EQ(copy.parent(), &leaf);
  ASSERT_EQ(copy.childCount(), 1u);
  ASSERT_EQ(copy.child(0)->childCount(), 1u);
  EXPECT_EQ(copy.child(0)->child(0)->childCount(), 0u);  // the copy of Leaf, without the copy
  // Three originals and three copies.
  EXPECT_EQ(world.objectsInOrder().size(), 6u);
}

TEST_F(SceneTest, SingleLoadReplacesScenesButKeepsSurvivors) {
  world.scenes().load("First");
  SceneObject& keeper = world.createObject("Keeper");
  world.keepAcrossSceneChanges(keeper);
  // A Ref, unlike a plain reference, can be asked after the load whether the Holder still exists.
  engine::Ref<Holder> old(&manager());
  world.scenes().load("SecondAlias");
  EXPECT_FALSE(old);
  EXPECT_TRUE(keeper.activeInHierarchy());
  // The alias leads to the scene's own name, and the build index is that of the scene.
  EXPECT_EQ(world.scenes().activeScene()->name(), "Second");
  EXPECT_EQ(world.scenes().activeBuildIndex(), 1);
  // Survivors come before the objects of the new scene.
  EXPECT_EQ(world.objectsInOrder().front(), &keeper);
}

// At the default speed a step adds 0.225, so four steps reach 0.9 and the last two stay there.
// Until activation is allowed the old scene remains the active one; after that a single step
// finishes the load.
TEST_F(SceneTest, AsyncLoadHoldsAtNineTenthsUntilAllowed) {
  world.scenes().load("First");
  auto load = world.scenes().loadAsync("Second");
  load->setAllowActivation(false);
  std::vector<float> progress;
  for (int i = 0; i < 6; ++i) {
    world.step();
    progress.push_back(load->progress());
  }
  // The third value is compared with a tolerance, as 0.675 may carry rounding from the additions.
  EXPECT_THAT(progress, testing::ElementsAre(0.225f, 0.45f, testing::FloatNear(0.675f, 1e-6), 0.9f,
                                             0.9f, 0.9f));
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(world.scenes().activeScene()->name(), "First");
  load->setAllowActivation(true);
  world.step();
  EXPECT_TRUE(load->isDone());
  EXPECT_EQ(world.scenes().activeScene()->name(), "Second");
}

// A slower speed shows the steps between; one that does not divide 0.9 still stops there.
TEST_F(SceneTest, AsyncLoadAdvancesByTheLoadSpeed) {
  // The speed is the progress added per step: 0.4 gives 0.4, 0.8 and then 0.9 rather than 1.2,
  // while 1.0 is held at 0.9 from the first step.
  const struct {
    double speed;
    std::vector<float> progress;
  } cases[] = {{0.1, {0.1f, 0.2f, 0.3f}}, {0.4, {0.4f, 0.8f, 0.9f}}, {1.0, {0.9f, 0.9f, 0.9f}}};
  for (const auto& c : cases) {
    world.scenes().setLoadSpeed(c.speed);
    auto load = world.scenes().loadAsync("Second");
    load->setAllowActivation(false);
    std::vector<float> progress;
    for (size_t i = 0; i < c.progress.size(); ++i) {
      world.step();
      progress.push_back(load->progress());
    }
    EXPECT_THAT(progress, testing::Pointwise(testing::FloatNear(1e-6), c.progress)) << c.speed;
    load->setAllowActivation(true);
    world.step();
  }
  // At speed 0 a load would never advance, so the value is refused at once.
  EXPECT_THROW(world.scenes().setLoadSpeed(0), std::invalid_argument);
}

TEST_F(SceneTest, SceneLoadedIsRaisedAfterEnableBeforeStart) {
  std::vector<std::string> seen;
  // Added before the load, because the event is raised inside load itself: the test takes no step
  // before it looks at seen.
  world.scenes().sceneLoaded.add([&](engine::Scene* scene, LoadMode) {
    Probe* other = world.findFirst<Probe>();
    seen.push_back(scene->name() + (other->isActiveAndEnabled() ? " enabled" : "") +
                   (other->calls == 0 ? " not started" : ""));
  });
  world.scenes().load("Second");
  EXPECT_THAT(seen, testing::ElementsAre("Second enabled not started"));
}

// Only the engine's own failure may come out of takeEngineErrors. The game's error stays an
// ordinary log line, with fromEngine false, so a test can fail on engine errors without tripping
// over what a game reports.
TEST_F(SceneTest, UnknownSceneNameIsAnEngineErrorUnlikeTheGamesOwnLines) {
  world.log().error("Ads: no fill");  // as game code reports its own failures
  world.log().warning("Ads: slow");
  world.scenes().load("Nowhere");
  EXPECT_THAT(world.log().takeEngineErrors(), testing::ElementsAre(HasSubstr("Nowhere")));
  EXPECT_TRUE(world.log().takeEngineErrors().empty());  // each is taken once
  EXPECT_EQ(world.log().count("Ads: no fill"), 1u);
  EXPECT_FALSE(world.log().lines().front().fromEngine);
}

// Asking for a build index in a folder without a build list does not count as reading content, so
// the folder may still change, and the missing list must not be remembered as an empty one.
// Loading a scene settles the folder for good.
TEST(SceneContent, AWorldTakesAnotherContentFolderOnlyBeforeReadingAnyOfIt) {
  engine::WorldConfig config = testContent();
  config.contentDir = MECHSHIFT_TEST_DIR "/engine/content/scenes";  // no builds.json there
  World world(config);
  // Asks for no index at all, which differs from index 0, the position First has in the other
  // folder.
  EXPECT_FALSE(world.scenes().indexOf("First"));
  world.useContent(MECHSHIFT_TEST_DIR "/engine/content");
  EXPECT_EQ(world.scenes().indexOf("First"), 0);  // the build list of the new folder
  world.scenes().load("First");
  ASSERT_NE(world.findFirst<Holder>(), nullptr);
  EXPECT_THROW(world.useContent(config.contentDir), std::logic_error);
  // A second world shows that finding a single asset is enough to fix the folder, without any
  // scene loaded.
  World readAsset(testContent());
  (void)readAsset.assets().find<TestTable>("Levels");
  EXPECT_THROW(readAsset.useContent(config.contentDir), std::logic_error);
}

// The two calls refuse differently: loadResource answers with null, while getTemplate, which
// returns a reference and has no empty result to give, throws.
TEST_F(SceneTest, ResourceAndTemplateNamesCannotLeaveTheContentFolder) {
  EXPECT_EQ(world.assets().loadResource("../../etc/passwd"), nullptr);
  EXPECT_THROW(world.assets().getTemplate("../scenes/first"), ContentError);
}

}  // namespace
}  // namespace enginetest
