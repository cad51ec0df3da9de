/*
 * Checks reflection by writing and reading the fields of a Holder by name and calling its
 * operations by name, with Values passing both ways. The ReflectTest cases share a world and a
 * holder, and their set and get both go through the type's field records, so a write is judged by
 * what reads back. The remaining tests build worlds of their own, because they compare one world
 * with another or need a store path in the config before the world exists.
 */
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/store/store.h"
#include "tests/engine/holder.h"

namespace enginetest {
namespace {

using engine::ReflectError;
using engine::Value;
using engine::World;

struct ReflectTest : testing::Test {
  World world{testContent()};
  // Must stay declared after world: members are initialised in declaration order, and this one
  // creates its object in that world.
  Holder& holder = world.createObject("H").add<Holder>();

  // An unknown field ends only this helper, through ASSERT_NE, and the calling test runs on with
  // the failure recorded. A ReflectError from assignValue passes through to the caller, which the
  // refused rows rely on.
  void set(const char* field, const Value& v) {
    const auto* f = holder.typeInfo()->findField(field);
    ASSERT_NE(f, nullptr) << field;
    engine::assignValue(world, *f->type, f->address(&holder), v);
  }
  // The name must be that of a reflected field, as the lookup result is used directly.
  Value get(const char* field) {
    const auto* f = holder.typeInfo()->findField(field);
    return engine::readValue(*f->type, f->address(&holder));
  }
};

// Whole doubles such as 2.0 fit an integer field, 2.5 does not. The limits are those of 32 bits:
// -2147483648 fits and 2147483648 is one too many. The low 32 bits of 1 << 32 are all zero, so
// plain narrowing would quietly store 0 in the enum. 1e39 and 1e300 lie beyond the largest float,
// about 3.4e38.
TEST_F(ReflectTest, AssignConvertsWhereSafeAndRefusesTheRest) {
  const struct {
    const char* field;
    Value value;
    bool ok;
    // What describe() gives for the value read back, hence the quotes around strings; compared
    // only in rows that are ok.
    std::string reads;
  } cases[] = {
      {"count", Value::of(7), true, "7"},
      {"count", Value::of(2.0), true, "2"},
      {"count", Value::of(2.5), false, ""},
      {"count", Value::of(int64_t{-2147483648}), true, "-2147483648"},
      {"count", Value::of(int64_t{2147483648}), false, ""},
      {"count", Value::of(2147483648.0), false, ""},
      {"count", Value::of(-1e300), false, ""},
      {"speed", Value::of(1e300), false, ""},
      {"state", Value::of(int64_t{1} << 32), false, ""},
      {"offset", Value::of("1 1e39 3"), false, ""},
      {"count", Value::of("7"), false, ""},
      {"speed", Value::of(3), true, "3"},
      {"flag", Value::of(true), true, "true"},
      {"flag", Value::of(1), false, ""},
      {"title", Value::of("hi there"), true, "\"hi there\""},
      {"state", Value::name("Dragon"), true, "2"},
      {"state", Value::of(1), true, "1"},
      {"state", Value::name("Boat"), false, ""},
      {"offset", Value::of("1 2 3"), true, "\"1 2 3\""},
      {"offset", Value::of("1 two 3"), false, ""},
      {"self", Value::none(), true, "none"},
  };
  for (const auto& c : cases) {
    if (c.ok) {
      EXPECT_NO_THROW(set(c.field, c.value)) << c.field << " " << c.value.describe();
      EXPECT_EQ(get(c.field).describe(), c.reads) << c.field;
    } else {
      EXPECT_THROW(set(c.field, c.value), ReflectError) << c.field << " " << c.value.describe();
    }
  }
}

// Given an object, the field takes the component of its own kind from it, here the Probe. The
// holder's object has no Probe, so it is refused.
TEST_F(ReflectTest, ComponentReferenceTakesTheObjectsComponentOfItsKind) {
  auto& other = world.createObject("Other");
  Probe& probe = other.add<Probe>();
  set("target", Value::of(&other));
  EXPECT_EQ(holder.target.get(), &probe);
  EXPECT_THROW(set("target", Value::of(&holder.sceneObject())), ReflectError);
}

TEST_F(ReflectTest, OperationsConvertArgumentsAndReturnValues) {
  const Value args[] = {Value::of(2), Value::of(3.0)};
  EXPECT_EQ(engine::callOperation(holder, "Sum", args).integer, 5);
  // The span covers the first argument alone, so Sum lacks its second one.
  EXPECT_THROW(engine::callOperation(holder, "Sum", std::span<const Value>(args, 1)), ReflectError);
  EXPECT_THROW(engine::callOperation(holder, "Nope", {}), ReflectError);
}

// The lookup by name must give the very record typeOf gives, since types are compared by address.
TEST_F(ReflectTest, DerivedTypesFindTheirBasesMembers) {
  EXPECT_TRUE(engine::typeOf<Holder>().isA(engine::typeOf<engine::Component>()));
  EXPECT_EQ(world.types().find("Holder"), &engine::typeOf<Holder>());
}

TEST_F(ReflectTest, ABaseKindIsKnownByNameWithTheTypesDerivedFromIt) {
  EXPECT_EQ(world.types().find("Component"), &engine::typeOf<engine::Component>());
  EXPECT_EQ(world.types().find("Collider"), &engine::typeOf<engine::Collider>());
  EXPECT_EQ(world.types().find("AssetRecord"), nullptr);  // no registered type derives from it
}

// Here b is built before the change and c after it, so statics shared between worlds would show in
// one or the other.
TEST(WorldStatics, EachWorldStartsAfresh) {
  World a;
  World b;
  a.statics<Holder::Statics>().greeting = "changed";
  EXPECT_EQ(b.statics<Holder::Statics>().greeting, "hi");
  World c;
  EXPECT_EQ(c.statics<Holder::Statics>().greeting, "hi");
}

TEST(WorldStore, CorruptStoreFileWarnsAndPlayGoesOnWithAnEmptyStore) {
  const std::string path = testing::TempDir() + "/corrupt-store.db";
  std::ofstream(path) << "this is not a database at all, not even close................";
  engine::WorldConfig config;
  config.storePath = path;
  World world(config);
  EXPECT_EQ(world.store().getInt("Level"), 0);
  world.store().setInt("Level", 3);
  // The value set while the file is unusable has to outlive a frame.
  world.step();
  EXPECT_TRUE(world.log().contains(path));
  EXPECT_EQ(world.store().getInt("Level"), 3);
}

TEST(WorldStore, ProgressSurvivesANewWorldOnTheSameFile) {
  const std::string path = testing::TempDir() + "/progress.db";
  // A file left by an earlier run could satisfy the checks without the first world writing
  // anything.
  std::remove(path.c_str());
  engine::WorldConfig config;
  config.storePath = path;
  {
    // The scope destroys this world before the second one opens the file, so the values must be on
    // disk by then, without an explicit save.
    World first(config);
    first.store().setInt("TotalEarning", 1250);
    first.store().setString("lastClaimedTime", "2026-01-01T00:00:00Z");
  }
  World second(config);
  EXPECT_EQ(second.store().getInt("TotalEarning"), 1250);
  EXPECT_EQ(second.store().getString("lastClaimedTime"), "2026-01-01T00:00:00Z");
}

}  // namespace
}  // namespace enginetest
