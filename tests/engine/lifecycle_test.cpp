/*
 * Steps a World frame by frame and checks which component hooks run, in what order and how often.
 * Probes made through the fixture write their label and the hook into one journal, which shows the
 * order across objects as well as within one. Further tests count resumed sequences and repeated
 * calls, or check references, handle slots and lookups while objects are switched on and off or
 * destroyed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/probe.h"

namespace enginetest {
namespace {

using engine::Ref;
using engine::SceneObject;
using engine::World;
using testing::ElementsAre;

// One value for each kind of wait that Waiter can suspend on.
enum class WaitKind { Frame, GameSeconds, RealSeconds, Until };

// Waits one way, again and again, noting each time it resumes.
class Waiter : public engine::Component {
  MECHSHIFT_TYPE(Waiter);

 public:
  int resumes = 0;

  // The loop has no exit, so the sequence lasts until the engine drops it. That makes a live
  // sequence after an ending a sure sign that the ending did not stop it.
  engine::Sequence Waits(WaitKind kind) {
    for (;;) {
      switch (kind) {
        case WaitKind::Frame:
          co_await engine::waitFrame();
          break;
        case WaitKind::GameSeconds:
          // Short enough to run out within one frame, since the test expects one resume for each
          // step.
          co_await engine::waitGameSeconds(0.01);
          break;
        case WaitKind::RealSeconds:
          co_await engine::waitRealSeconds(0.01);
          break;
        case WaitKind::Until:
          // The condition holds from the start, yet each wait must still last until the next
          // frame; otherwise this endless loop would never hand control back.
          co_await engine::waitUntil([] { return true; });
          break;
      }
      ++resumes;
    }
  }
};

// Waiter offers no names to scene data, but the macro without braces still needs this definition.
void Waiter::reflect(engine::Reflect<Waiter>&) {}

// GoogleTest builds a new fixture for each test, so the world and the journal start empty.
struct LifecycleTest : testing::Test {
  World world;
  std::vector<std::string> journal;

  Probe& probe(SceneObject& object, std::string label) {
    auto& p = object.add<Probe>();
    // Hooks that run inside add() come too early for the journal. Tests that need the wake and
    // enable entries therefore deactivate the object before they call this.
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
  // Switching off and on again repeats disable and enable but not wake. The start is still pending
  // from the first activation and must come once, in the next step.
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
  // Both hooks run inside this call and both references read empty before any step. The step
  // afterwards must not run the hooks a second time.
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
  // The inactive parent holds the wake back until this flag is set.
  p.destroySelfOnWake = true;
  parent.setActive(true);
  world.step();
  // There is no disable entry because the component was never enabled.
  EXPECT_THAT(journal, ElementsAre("dup wake", "dup destroy"));
}

TEST_F(LifecycleTest, ChildrenFollowParentActivityDepthFirst) {
  auto& root = world.createObject("Root");
  // Kept inactive while the tree is built, so that all four probes wake in one walk. A
  // breadth-first walk would put the sibling before the grandchild.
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
  // The first call is due after one frame and then one comes each frame. Three steps give three
  // calls, although the component is disabled after the first and its updates stop at one.
  p.invokeRepeating("Tick", engine::gameSeconds(1.0f / 60.0f), engine::gameSeconds(1.0f / 60.0f));
  world.step();
  p.setEnabled(false);
  world.step();
  world.step();
  EXPECT_EQ(only(journal, "update").size(), 1u);
  EXPECT_EQ(p.calls, 3);
}

// Overrides no hook.
class Quiet final : public engine::Component {
  MECHSHIFT_TYPE(Quiet) {}
};

// Components without a per-frame hook of their own drop out of the frame's walks; the walks
// still follow every component that is enabled, activated or created later, in order.
TEST_F(LifecycleTest, FrameWalksFollowEnablingActivationAndNewComponents) {
  // These stand before the probes in load order, so leaving them out of the walk must not disturb
  // the components behind them.
  for (int i = 0; i < 3; ++i) world.createObject("Quiet").add<Quiet>();
  auto& a = probe(world.createObject("A"), "a");
  auto& hidden = world.createObject("B");
  hidden.setActive(false);
  probe(hidden, "b");
  world.step();
  world.step();
  a.setEnabled(false);
  world.step();
  a.setEnabled(true);
  hidden.setActive(true);
  world.step();
  probe(world.createObject("C"), "c");
  world.step();
  // The first two steps give a alone, the third nothing, the fourth a and b, and the fifth a, b
  // and c.
  EXPECT_THAT(only(journal, "update"), ElementsAre("a update", "a update", "a update", "b update",
                                                   "a update", "b update", "c update"));
}

TEST_F(LifecycleTest, ContactsReachBothSides) {
  auto& a = world.createObject("A");
  auto& b = world.createObject("B");
  probe(a, "a");
  probe(b, "b");
  journal.clear();
  // One raise tells both objects, the first argument first, and each hears the name of the other.
  world.raiseTriggerEnter(a, b);
  world.raiseCollisionEnter(a, b);
  EXPECT_THAT(journal, ElementsAre("a trigger B", "b trigger A", "a collide B", "b collide A"));
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
  auto& a = world.createObject("A");
  engine::Ref<SceneObject> ref(a);
  // With frames of 1/60 s, two steps make about 0.033 s and the third reaches 0.05 s.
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
  // Inactive objects are found unless the argument asks for active ones, so a still comes first
  // here.
  EXPECT_EQ(world.findFirst<Probe>(), &pa);
  EXPECT_EQ(world.findFirst<Probe>(true), &pb);
  EXPECT_EQ(world.findActiveObject("A"), nullptr);
  EXPECT_EQ(world.findActiveObject("B"), &b);
}

TEST_F(LifecycleTest, SequencesEndWithTheirObjectOnEveryClock) {
  // Each row is one way to stop a Waiter and whether its sequences must end with it. The lambdas
  // capture nothing, which lets them convert to plain function pointers.
  const struct {
    const char* ending;
    void (*apply)(World&, Waiter&);
    bool ends;
  } endings[] = {
      {"destroy the object", [](World& w, Waiter& c) { w.destroy(c.sceneObject()); }, true},
      {"destroy the component", [](World& w, Waiter& c) { w.destroy(c); }, true},
      {"deactivate the object", [](World&, Waiter& c) { c.sceneObject().setActive(false); }, true},
      {"deactivate the parent",
       [](World&, Waiter& c) { c.sceneObject().parent()->setActive(false); }, true},
      {"disable the component only", [](World&, Waiter& c) { c.setEnabled(false); }, false},
  };
  for (const auto& e : endings) {
    for (WaitKind kind :
         {WaitKind::Frame, WaitKind::GameSeconds, WaitKind::RealSeconds, WaitKind::Until}) {
      // A new world for each pair of ending and wait, so that liveSequences counts this one waiter
      // and nothing left from the pair before.
      World w;
      auto& waiter = w.createObject("Waiter", &w.createObject("Parent")).add<Waiter>();
      // Tells later whether waiter may still be used: after the two destroy rows it reads empty,
      // and the plain reference would point to released memory.
      Ref<Waiter> ref(waiter);
      waiter.startSequence(waiter.Waits(kind));
      w.step();
      ASSERT_EQ(waiter.resumes, 1) << e.ending;
      e.apply(w, waiter);
      for (int i = 0; i < 3; ++i) w.step();  // the destroyed are released after the first
      const int kindNumber = static_cast<int>(kind);
      EXPECT_EQ(w.scheduler().liveSequences(), e.ends ? 0u : 1u) << e.ending << " " << kindNumber;
      if (!e.ends) {
        // One resume before the ending and one for each of the three steps after it.
        EXPECT_EQ(waiter.resumes, 4) << e.ending << " " << kindNumber;
      } else if (ref) {
        // Showing the object again does not bring the sequence back.
        waiter.sceneObject().setActive(true);
        // Either the object or its parent was switched off, depending on the row, so both are
        // switched on.
        waiter.sceneObject().parent()->setActive(true);
        w.step();
        EXPECT_EQ(waiter.resumes, 1) << e.ending << " " << kindNumber;
      }
    }
  }
}

TEST_F(LifecycleTest, AReusedHandleSlotNeverResolvesAnOldRef) {
  std::vector<Ref<SceneObject>> oldObjects;
  std::vector<Ref<Probe>> oldProbes;
  std::vector<uint32_t> oldSlots;
  for (int round = 0; round < 3; ++round) {
    auto& object = world.createObject("Round" + std::to_string(round));
    auto& p = probe(object, "p");
    if (round > 0) {
      // The freed slots of the last round are taken again, each under a new generation.
      EXPECT_THAT(oldSlots, testing::UnorderedElementsAre(object.handle().index, p.handle().index));
    }
    // The references of all earlier rounds are checked, because a slot taken three times must not
    // match the first holder again.
    for (const auto& old : oldObjects) EXPECT_FALSE(old) << round;
    for (const auto& old : oldProbes) EXPECT_FALSE(old) << round;
    // The new reference shares its slot index with the old ones and must still resolve.
    EXPECT_EQ(Ref<Probe>(p).get(), &p);
    oldObjects.emplace_back(object);
    oldProbes.emplace_back(p);
    oldSlots = {object.handle().index, p.handle().index};
    world.destroy(object);
    world.step();  // releases the memory, frees the slots
  }
}

TEST_F(LifecycleTest, ADisabledComponentNeverStarts) {
  auto& added = world.createObject("Added");
  auto& addedThenDisabled = probe(added, "added");
  addedThenDisabled.setEnabled(false);  // its start was queued when it was added
  auto& holder = world.createObject("Holder");
  holder.setActive(false);
  auto& disabledBeforeWaking = probe(holder, "woken");
  disabledBeforeWaking.setEnabled(false);
  holder.setActive(true);
  for (int i = 0; i < 3; ++i) world.step();
  // Neither starts or updates in three steps. The second wakes with its object but is not enabled,
  // because it was disabled beforehand.
  EXPECT_THAT(journal, ElementsAre("added disable", "woken wake"));
  journal.clear();
  addedThenDisabled.setEnabled(true);
  disabledBeforeWaking.setEnabled(true);
  world.clock().setFixedDeltaTime(1.0f);  // no physics step in this frame
  world.step();
  // The held-back starts run once both are enabled, and all starts come before the first update.
  EXPECT_THAT(journal, ElementsAre("added enable", "woken enable", "added start", "woken start",
                                   "added update", "woken update"));
}

// A parent's onEnable looks for the components below it that are about to be active.
class ChildCounter : public engine::Component {
  MECHSHIFT_TYPE(ChildCounter) {}

 public:
  size_t seen = 0;
  bool foundOne = false;

 protected:
  void onEnable() override {
    // Runs while the parent's setActive is still under way, so the lookup must already count
    // children whose own hooks have yet to run.
    seen = sceneObject().findAllInChildren<Probe>(true).size();
    foundOne = sceneObject().findInChildren<Probe>(true) != nullptr;
  }
};

TEST_F(LifecycleTest, ActiveOnlyLookupsInAnEnableHookSeeTheChildrenBeingActivated) {
  auto& root = world.createObject("Root");
  root.setActive(false);
  auto& counter = root.add<ChildCounter>();
  probe(world.createObject("On", &root), "on");
  auto& off = world.createObject("Off", &root);
  // Inactive in its own right, so the probe below it stays out even when the root is active: seen
  // is 1, not 2.
  off.setActive(false);
  probe(world.createObject("UnderOff", &off), "under");
  root.setActive(true);
  EXPECT_EQ(counter.seen, 1u);
  EXPECT_TRUE(counter.foundOne);
  root.setActive(false);
  EXPECT_TRUE(root.findAllInChildren<Probe>(true).empty());
  // Without the active-only argument both probes are found, although the whole tree is off.
  EXPECT_EQ(root.findAllInChildren<Probe>().size(), 2u);
}

}  // namespace
}  // namespace enginetest
