/*
 * Runs value paths such as "/Hud/Go:Button.enabled" through the parser, and then through a
 * Resolver over a small live world. The parse tests flatten the result to one line of text and
 * compare that. The resolving tests go from path to resolved place to value, and look as closely
 * at the wording and kind of an error as at a value. Tests on the fixture get a new world each, so
 * what one writes or destroys never reaches another, while the rows of a single table share one
 * world and run in order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "app/compare.h"
#include "app/path_resolver.h"
#include "app/script_error.h"
#include "demo/demo_counter.h"
#include "demo/demo_mover.h"
#include "engine/core/modules.h"
#include "engine/physics/collider.h"
#include "engine/scene/assets.h"
#include "engine/widgets/button.h"
#include "engine/widgets/fill_image.h"
#include "engine/widgets/text_label.h"
#include "platform/forms/robot_controller.h"
#include "tests/app/script_folder.h"

namespace mechshift {
namespace {

using demo::DemoCounter;
using engine::Value;

// A component holding a secret, such as an SDK key.
class Vault final : public engine::Component {
  // How a field is registered decides what a path may reach: "/Vault.label" reads back its text,
  // while "/Vault.key" is refused in the tests below because it goes through secretField.
  MECHSHIFT_TYPE(Vault) { r.secretField("key", &Vault::key).field("label", &Vault::label); }

 public:
  std::string key = "s3cr3t";
  std::string label = "vault";
};

// Flattens a parsed path so that a case can be written as one string. The root comes first, then
// each step after a space with its own mark: "." for a member, brackets for an index, ":" for a
// component. "GameManager!.levels[2].points" becomes "type GameManager! .levels [2] .points".
std::string summary(const ValuePath& p) {
  std::string out;
  switch (p.root) {
    case ValuePath::Root::Engine:
      out = "engine";
      break;
    case ValuePath::Root::Type:
      out = "type " + p.typeName + (p.activeOnly ? "!" : "");
      break;
    case ValuePath::Root::Object:
      out = "object";
      // Each name gets its own " /", so a name holding a space, such as "Play Button", can still
      // be told from two nested objects.
      for (const std::string& n : p.objectNames) out += " /" + n;
  }
  for (const PathStep& s : p.steps) {
    if (s.kind == PathStep::Kind::Member) out += " ." + s.name;
    if (s.kind == PathStep::Kind::Index) out += fmt::format(" [{}]", s.index);
    if (s.kind == PathStep::Kind::Component) out += " :" + s.name;
  }
  return out;
}

// The word engine has a root of its own, but selection has none and parses as an ordinary type
// name. Parsing looks nothing up, so the types and objects in these rows need not exist.
TEST(ValuePathParse, ReadsRootsAndSteps) {
  const struct {
    const char* text;
    const char* parsed;
  } cases[] = {
      {"engine.timeScale", "engine .timeScale"},
      {"GameManager", "type GameManager"},
      {"GameManager!.levels[2].points", "type GameManager! .levels [2] .points"},
      {"/Canvas/Play Button:Button.interactable",
       "object /Canvas /Play Button :Button .interactable"},
      {"/Hud.child[0].child[12]:TextLabel.text",
       "object /Hud .child [0] .child [12] :TextLabel .text"},
      {"selection.characters[1]:characterInfo.price",
       "type selection .characters [1] :characterInfo .price"},
  };
  for (const auto& c : cases) EXPECT_EQ(summary(parseValuePath(c.text)), c.parsed) << c.text;
}

// Positions in the messages count from one. In "X..y" and "X!!" character 3 is the second mark,
// and in "X.", two characters long, it is the place just past the end where a name was due.
// Messages are matched as substrings, so a row may give just the part that matters.
TEST(ValuePathParse, RejectsMalformedPathsSayingWhere) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"", "an empty value path"},
      {"X.", "character 3: expected a member name after \".\""},
      {"X..y", "character 3: expected a member name"},
      {"X[", "an index such as [0]"},
      {"X[-1]", "an index such as [0]"},
      {"X[2", "an index such as [0]"},
      {"X:", "expected a type name after \":\""},
      {"//A", "an object name after \"/\""},
      {"/A/", "an object name after \"/\""},
      {"3x", "expected a type name, an object path or engine"},
      {"X!!", "character 3: unexpected \"!\""},
      {"X y", "unexpected \" \""},
  };
  for (const auto& c : cases) {
    try {
      (void)parseValuePath(c.text);
      // Reached when the parser accepts the text. The failure is recorded and the loop goes on, so
      // one run reports every row that parsed by mistake.
      ADD_FAILURE() << "no error for \"" << c.text << "\"";
    } catch (const ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << c.text << " gave: " << e.what();
    }
  }
}

// A small world built in code: a label with a bar and a locked button under it, a counter
// whose references point at them, an inactive mover before an active one.
class ValuePathResolve : public testing::Test {
 protected:
  // The order of creation is part of the fixture: a bare type name finds the first match in the
  // world's order, and child indexes follow the order in which children were added.
  ValuePathResolve() {
    world.createObject("Idle").add<demo::DemoMover>();
    // Idle is the only object so far, so the front of the list is Idle. Switching it off lets the
    // tests tell "DemoMover", which finds Idle, from "DemoMover!", which passes over it to Runner.
    world.objectsInOrder().front()->setActive(false);
    world.createObject("Runner").add<demo::DemoMover>();
    engine::SceneObject& hud = world.createObject("Hud");
    hud.add<engine::TextLabel>().text = "Hi";
    world.createObject("Bar", &hud).add<engine::FillImage>().setFill(0.25f);
    world.createObject("Go", &hud).add<engine::Button>().interactable = false;
    engine::SceneObject& holder = world.createObject("Counter");
    holder.setPosition({1, 2, 3});
    DemoCounter& c = holder.add<DemoCounter>();
    c.count = 7;
    c.mode = demo::DemoMode::Counting;
    c.names = {"a", "b"};
    c.settings.limit = 3;
    c.label = hud.find<engine::TextLabel>();
    // Child 0 is Bar and child 1 is Go, as created above. The reference holds the object and not
    // its FillImage, so "DemoCounter.target.fill" has to find the widget on it.
    c.target = hud.child(0);
    c.table = &world.assets().get<demo::DemoLevelTable>("campaign");
    world.createObject("Ground").add<engine::BoxCollider>().size = {4, 1, 4};
    world.createObject("Robot").add<platform::RobotController>().walkSpeed = 6;
    world.createObject("Vault").add<Vault>();
  }

  // Static because it is called while the world member is being initialized, before the fixture is
  // complete.
  static engine::WorldConfig config() {
    engine::WorldConfig c;
    c.contentDir = kTestContent;
    c.modules = engine::linkedModules();
    return c;
  }
  // Gives the value as text, the form the tables compare: strings in quotes, enums as name and
  // number, as in "Counting (1)". An error from resolving or from reading passes through to the
  // caller.
  std::string read(const std::string& path) {
    return describeValue(resolver.read(resolver.resolve(path)));
  }
  void write(const std::string& path, const Value& v) { resolver.write(resolver.resolve(path), v); }

  // The world must stay above the resolver. Members are built in order of declaration and
  // destroyed in reverse, so the resolver, which is built on the world, gets a finished one and
  // goes first.
  engine::World world{config()};
  Resolver resolver{world};
};

// A path may leave out the component: "/Hud.text" finds the label on Hud by the member's name
// alone. Ending a path in exists turns a missing thing into false: "DemoCounter.names[5].exists"
// is false for a list of two, where "DemoCounter.names[4]" by itself is an error in the next test.
TEST_F(ValuePathResolve, ReadsFieldsPropertiesBuiltInsAndStatics) {
  const struct {
    const char* path;
    const char* value;
  } cases[] = {
      {"DemoCounter.count", "7"},
      {"DemoCounter.mode", "Counting (1)"},
      {"DemoCounter.names[1]", "\"b\""},
      {"DemoCounter.names.count", "2"},
      {"DemoCounter.settings.limit", "3"},
      {"DemoCounter.label.text", "\"Hi\""},  // a component reference continues
      {"DemoCounter.target.fill", "0.25"},   // a widget read through its object
      {"DemoCounter.target.name", "\"Bar\""},
      {"DemoCounter.table.levels[2].title", "\"Summit\""},  // an asset continues
      {"DemoCounter.table", "\"campaign\""},
      {"DemoCounter.instance.count", "7"},  // a static field through the type
      {"DemoCounter.totalAdds", "0"},
      {"/Hud.text", "\"Hi\""},
      {"/Hud/Bar:FillImage.fill", "0.25"},
      {"/Hud.child[1].interactable", "false"},
      {"/Hud.childCount", "2"},
      {"/Hud.child.count", "2"},
      {"/Hud/Go:Button.enabled", "true"},
      {"/Hud/Go:Button.name", "\"Go\""},  // a component's object built-ins
      {"DemoMover.name", "\"Idle\""},     // inactive objects count
      {"DemoMover!.name", "\"Runner\""},
      {"Component.name", "\"Idle\""},  // a base kind: the first of any kind derived from it
      {"Component!.name", "\"Runner\""},
      {"Collider.name", "\"Ground\""},
      {"/Ground:Collider.size", "\"4 1 4\""},
      {"WalkController.walkSpeed", "6"},
      {"/Robot:WalkController.name", "\"Robot\""},
      {"/Counter.position", "\"1 2 3\""},
      {"/Counter.count", "7"},
      {"engine.frame", "0"},
      {"engine.timeScale", "1"},
      {"engine.scene", "none"},
      {"/Counter.exists", "true"},
      {"/Nope.exists", "false"},
      {"/Hud/Nope.exists", "false"},
      {"DemoCounter.names[5].exists", "false"},
      {"/Hud.child[7].exists", "false"},
      {"/Hud:Slider.exists", "false"},
      {"Slider.exists", "false"},
      {"DemoCounter.spark.exists", "false"},
      {"DemoCounter.target.exists", "true"},
      {"/Hud/Go:Button.onClick.raised", "0"},  // how often an event was raised
      {"/Vault.label", "\"vault\""},
  };
  for (const auto& c : cases) {
    // The try stands inside the loop so that a path that throws fails its own row and the later
    // rows still run.
    try {
      EXPECT_EQ(read(c.path), c.value) << c.path;
    } catch (const std::exception& e) {
      ADD_FAILURE() << c.path << ": " << e.what();
    }
  }
}

// The flag parts two kinds of failure. True means a sound path with nothing there at present, such
// as entry 4 of a list of two or a reference that is none. False means a path that is wrong in
// itself: an unknown type or member, a step into a plain number, a whole list where one value is
// needed, or a secret.
TEST_F(ValuePathResolve, TellsNamingNothingFromNamingWrongly) {
  const struct {
    const char* path;
    bool namesNothing;
    const char* message;
  } cases[] = {
      {"/Nope.name", true, "/Nope.name names nothing: no object at /Nope"},
      {"Slider.value", true, "no live Slider"},
      {"DemoCounter.names[4]", true, "DemoCounter.names has 2 entries"},
      {"DemoCounter.spark.name", true, "DemoCounter.spark is none"},
      {"/Hud:Slider.value", true, "/Hud has no Slider"},
      {"Nope.x", false, "no type named \"Nope\""},
      {"DemoCounter.nothing", false, "/Counter has no member \"nothing\""},
      {"DemoCounter.count.x", false, "DemoCounter.count is a int value without members"},
      {"DemoCounter.count[0]", false, "DemoCounter.count is no list"},
      {"DemoCounter.settings.nope", false, "(DemoSettings) has no field \"nope\""},
      {"engine.nothing", false, "engine has no member \"nothing\""},
      {"DemoLevelTable.levels", false, "DemoLevelTable is no component type"},
      {"/Hud:Nope", false, "no component type named \"Nope\""},
      {"DemoCounter.names", false, "DemoCounter.names is a list"},
      {"DemoCounter.settings", false, "DemoCounter.settings is a DemoSettings"},
      {"engine", false, "engine names no single value"},
      {"/Vault.key", false, "/Vault.key is a secret: scripts may not read or write it"},
  };
  for (const auto& c : cases) {
    try {
      (void)read(c.path);
      ADD_FAILURE() << "no error for " << c.path;
    } catch (const NamesNothing& e) {
      // Both handlers check the flag, so a right message under the wrong kind of error still
      // fails. The NamesNothing handler stands first so that the wider one cannot take its errors.
      EXPECT_TRUE(c.namesNothing) << c.path << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    } catch (const ScriptError& e) {
      EXPECT_FALSE(c.namesNothing) << c.path << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST_F(ValuePathResolve, MessagesShowAVeryLongPathCutShort) {
  std::string path = "/Counter";
  // Each round adds 12 characters, which makes a path of about 240,000. Naming the component again
  // from the component itself leads back to the same one, so the path still reads 7.
  for (int i = 0; i < 20000; ++i) path += ":DemoCounter";
  EXPECT_EQ(read(path + ".count"), "7");
  try {
    (void)read(path + ".count.x");
    ADD_FAILURE() << "no error for a member of a number";
  } catch (const ScriptError& e) {
    EXPECT_THAT(e.what(), testing::StartsWith("/Counter:DemoCounter:DemoCounter"));
    EXPECT_THAT(e.what(), testing::EndsWith("... is a int value without members"));
    // The start of the path and the reason at the end survive, and the middle gives way to "...",
    // which keeps the message under 300 characters.
    EXPECT_LT(std::string(e.what()).size(), 300u);
  }
}

// The rows build on each other. The first two leave Hud switched off, which makes Bar inactive
// while its own activeSelf stays true, and the third switches Hud on again. An enum takes either a
// name or a number, and a fill of 2.0 comes back as 1 because the setter limits it.
TEST_F(ValuePathResolve, WritesFieldsPropertiesAndBuiltIns) {
  const struct {
    const char* path;
    Value value;
    // Often a different path from the one written, to show that the change reached the object
    // itself: a fill written through the counter's target is read at "/Hud/Bar.fill".
    const char* readBack;
    const char* readAs;
  } cases[] = {
      {"/Hud.active", Value::of(false), "/Hud/Bar.active", "false"},
      {"/Hud.active", Value::of(false), "/Hud/Bar.activeSelf", "true"},
      {"/Hud.active", Value::of(true), "/Hud/Bar.active", "true"},
      {"/Counter.position", Value::of("4 5 6"), "/Counter.position", "\"4 5 6\""},
      {"/Counter.rotation", Value::of("0 90 0"), "/Counter.rotation", "\"0 90 0\""},
      {"DemoCounter.mode", Value::name("Done"), "DemoCounter.mode", "Done (2)"},
      {"DemoCounter.mode", Value::of(0), "DemoCounter.mode", "Idle (0)"},
      {"/Hud/Bar.fill", Value::of(2.0), "/Hud/Bar.fill", "1"},  // through the setter
      {"/Hud/Go:Button.enabled", Value::of(false), "/Hud/Go:Button.enabled", "false"},
      {"DemoCounter.names[0]", Value::of("z"), "DemoCounter.names[0]", "\"z\""},
      {"DemoCounter.target.fill", Value::of(0.75), "/Hud/Bar.fill", "0.75"},
      {"DemoCounter.label.text", Value::of("Yo"), "/Hud.text", "\"Yo\""},
      {"engine.timeScale", Value::of(0.5), "engine.timeScale", "0.5"},
  };
  for (const auto& c : cases) {
    try {
      write(c.path, c.value);
      EXPECT_EQ(read(c.readBack), c.readAs) << c.path;
    } catch (const std::exception& e) {
      ADD_FAILURE() << c.path << ": " << e.what();
    }
  }
}

// Two reasons to refuse: the place cannot be set, as with childCount, the frame number or a list
// as a whole, or the value does not fit, as with 1.5 for a whole number or "1 x" for a position.
TEST_F(ValuePathResolve, RefusesWritesThatDoNotFit) {
  const struct {
    const char* path;
    Value value;
    const char* message;
  } cases[] = {
      {"/Hud.childCount", Value::of(3), "/Hud.childCount cannot be set"},
      {"engine.frame", Value::of(3), "engine.frame cannot be set"},
      {"DemoCounter.names", Value::of(3), "DemoCounter.names cannot be set"},
      {"DemoCounter.count", Value::of("x"), "DemoCounter.count: expected a number"},
      {"DemoCounter.count", Value::of(1.5), "expected a whole number"},
      {"DemoCounter.mode", Value::name("Nope"), "one of Idle, Counting, Done"},
      {"/Hud/Go:Button.enabled", Value::of(3), "enabled takes true or false"},
      {"/Counter.position", Value::of("1 x"), "expected numbers such as \"1 2 3\""},
  };
  for (const auto& c : cases) {
    try {
      write(c.path, c.value);
      ADD_FAILURE() << "no error for " << c.path;
    } catch (const ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << c.path << " gave: " << e.what();
    }
  }
}

TEST_F(ValuePathResolve, ListsEntriesForContains) {
  auto entries = resolver.elements(resolver.resolve("DemoCounter.names"));
  // The asserts stop the test before an empty result is dereferenced or a missing entry is
  // indexed. A value that is no list gives an empty optional, as the last line checks with a
  // number.
  ASSERT_TRUE(entries.has_value());
  ASSERT_EQ(entries->size(), 2u);
  EXPECT_EQ((*entries)[1].text, "b");
  EXPECT_FALSE(resolver.elements(resolver.resolve("DemoCounter.count")).has_value());
}

TEST_F(ValuePathResolve, DestroyedObjectsAndComponentsNameNothing) {
  world.destroy(*world.findActiveObject("Hud"));
  world.step();  // collects what was destroyed
  EXPECT_EQ(read("/Hud.exists"), "false");
  // The counter still lives and still holds its reference to the label. A reference to something
  // destroyed counts as naming nothing, the same as one that was never set.
  EXPECT_EQ(read("DemoCounter.label.exists"), "false");
  EXPECT_THROW((void)read("DemoCounter.label.text"), NamesNothing);
  // No step follows this time: a destroyed object must drop out of the search at once, before it
  // is collected.
  world.destroy(*world.findActiveObject("Counter"));
  EXPECT_EQ(read("DemoCounter.exists"), "false");
}

}  // namespace
}  // namespace mechshift
