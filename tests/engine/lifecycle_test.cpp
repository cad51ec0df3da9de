#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/probe.h"

namespace enginetest {
namespace {

using engine::SceneObject;
using engine::World;
using testing::ElementsAre;

struct LifecycleTest : testing::Test {
  World world;
  std::vector<std::string> journal;

  Probe& probe(SceneObject& object, std::string label) {
    auto& p = object.add<Probe>();
    p.journal = &journal;
    p.label = std::move(label);
    return p;
  }
};

TEST_F(LifecycleTest, WakeAndEnableAtCreationStartOnNextFrameBeforeUpdate) {
  auto& object = world.createObject("A");
  auto& p = probe(object, "a");
  // add() woke and enabled it at once, before the journal was attached.
  EXPECT_TRUE(p.isActiveAndEnabled());
  world.step();
  EXPECT_THAT(journal, ElementsAre("a start", "a update"));
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenFirstActivated) {
  auto& parent = world.createObject("Panel");
  parent.setActive(false);
  auto& p = probe(parent, "panel");
  world.step();
  EXPECT_TRUE(journal.empty());
  parent.setActive(true);
  EXPECT_THAT(journal, ElementsAre("panel wake", "panel enable"));
  parent.setActive(false);
  parent.setActive(true);
  world.clock().setFixedDeltaTime(1.0f);  // no physics step in this frame
  world.step();
  EXPECT_THAT(journal, ElementsAre("panel wake", "panel enable", "panel disable", "panel enable",
                                   "panel start", "panel update"));
  EXPECT_TRUE(p.isActiveAndEnabled());
}

TEST_F(LifecycleTest, DestroyRaisesDisableThenDestroyAndReadsAbsentAtOnce) {
  auto& object = world.createObject("A");
  engine::Ref<Probe> ref(&probe(object, "a"));
  engine::Ref<SceneObject> objectRef(object);
  world.step();
  journal.clear();
  world.destroy(object);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(objectRef);
  EXPECT_THAT(journal, ElementsAre("a disable", "a destroy"));
  world.step();
  EXPECT_THAT(journal, ElementsAre("a disable", "a destroy"));
}

TEST_F(LifecycleTest, ComponentDestroyedDuringWakeNeverEnablesOrStarts) {
  auto& parent = world.createObject("Holder");
  parent.setActive(false);
  auto& p = probe(parent, "dup");
  p.destroySelfOnWake = true;
  parent.setActive(true);
  world.step();
  EXPECT_THAT(journal, ElementsAre("dup wake", "dup destroy"));
}

TEST_F(LifecycleTest, ChildrenFollowParentActivityDepthFirst) {
  auto& root = world.createObject("Root");
  root.setActive(false);
  auto& child = world.createObject("Child", &root);
  auto& grandchild = world.createObject("Grandchild", &child);
  auto& sibling = world.createObject("Sibling", &root);
  probe(root, "root");
  probe(child, "child");
  probe(grandchild, "grandchild");
  probe(sibling, "sibling");
  root.setActive(true);
  EXPECT_THAT(only(journal, "wake"),
              ElementsAre("root wake", "child wake", "grandchild wake", "sibling wake"));
  world.step();
  EXPECT_THAT(only(journal, "update"),
              ElementsAre("root update", "child update", "grandchild update", "sibling update"));
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdatesButKeepsItsCalls) {
  auto& object = world.createObject("A");
  auto& p = probe(object, "a");
  p.invokeRepeating("Tick", 1.0f / 60.0f, 1.0f / 60.0f);
  world.step();
  p.setEnabled(false);
  world.step();
  world.step();
  EXPECT_EQ(only(journal, "update").size(), 1u);
  EXPECT_EQ(p.calls, 3);
}

TEST_F(LifecycleTest, ContactsReachBothSides) {
  auto& a = world.createObject("A");
  auto& b = world.createObject("B");
  probe(a, "a");
  probe(b, "b");
  journal.clear();
  world.raiseTriggerEnter(a, b);
  world.raiseCollisionEnter(a, b);
  EXPECT_THAT(journal, ElementsAre("a trigger B", "b trigger A", "a collide B", "b collide A"));
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
  auto& a = world.createObject("A");
  engine::Ref<SceneObject> ref(a);
  world.destroy(a, 0.05);
  world.step();
  world.step();
  EXPECT_TRUE(ref);
  world.step();
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, FindsFirstInLoadOrderAndActiveOnly) {
  auto& a = world.createObject("A");
  auto& b = world.createObject("B");
  auto& pa = probe(a, "a");
  auto& pb = probe(b, "b");
  EXPECT_EQ(world.findFirst<Probe>(), &pa);
  a.setActive(false);
  EXPECT_EQ(world.findFirst<Probe>(), &pa);
  EXPECT_EQ(world.findFirst<Probe>(true), &pb);
  EXPECT_EQ(world.findActiveObject("A"), nullptr);
  EXPECT_EQ(world.findActiveObject("B"), &b);
}

}  // namespace
}  // namespace enginetest
