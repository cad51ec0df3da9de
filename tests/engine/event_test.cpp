/*
 * Checks how an engine event reaches its two kinds of listeners: scene listeners, which hold a
 * target, an operation name and a stored argument, and listeners added in code as a component and
 * a method. The tests raise an event and read the outcome from a shared list of names and a
 * Probe's call counter.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/holder.h"

namespace enginetest {
namespace {

using engine::World;
using testing::ElementsAre;

// Listens to an event and removes itself when it hears it.
class Listener : public engine::Component {
  MECHSHIFT_TYPE(Listener) {}

 public:
  // Must be set before the first raise, since Hear writes through it unchecked; event is needed
  // just when leaveOnHearing is set.
  std::vector<std::string>* heard = nullptr;
  engine::Event<>* event = nullptr;
  std::string name;
  bool leaveOnHearing = false;

  void Hear() {
    heard->push_back(name);
    if (leaveOnHearing) event->remove(this, &Listener::Hear);
  }
};

TEST(Event, SceneListenersFirstThenAddedOnesOverASnapshot) {
  World world{testContent()};
  std::vector<std::string> heard;
  auto& holder = world.createObject("H").add<Holder>();
  auto& probe = world.createObject("P").add<Probe>();
  holder.clicked.sceneListeners.push_back({&probe, "Add", engine::Value::of(2)});
  auto make = [&](std::string name, bool leave) -> Listener& {
    auto& l = world.createObject(name).add<Listener>();
    l.heard = &heard;
    l.event = &holder.clicked;
    l.name = std::move(name);
    l.leaveOnHearing = leave;
    holder.clicked.add(&l, &Listener::Hear);
    return l;
  };
  make("first", true);
  make("second", false);
  // "first" removes itself during this raise and "second" must still be reached, so the two raises
  // add two names and then one.
  holder.clicked.raise();
  holder.clicked.raise();
  EXPECT_THAT(heard, ElementsAre("first", "second", "second"));
  EXPECT_EQ(probe.calls, 4);
  // Drops the added listeners alone: the next raise leaves heard at 3 while the probe goes from 4
  // to 6.
  holder.clicked.removeAllListeners();
  holder.clicked.raise();
  EXPECT_EQ(heard.size(), 3u);
  EXPECT_EQ(probe.calls, 6);  // scene listeners stay
}

TEST(Event, DestroyedListenerIsSkipped) {
  World world;
  std::vector<std::string> heard;
  engine::Event<> event;
  auto& l = world.createObject("L").add<Listener>();
  l.heard = &heard;
  l.name = "gone";
  event.add(&l, &Listener::Hear);
  // No step follows before the raise, so the listener must be skipped from the moment of
  // destruction.
  world.destroy(l.sceneObject());
  event.raise();
  EXPECT_TRUE(heard.empty());
}

// Game code binds a copy it made to what its own content names, as a scene file would.
TEST(Event, AddSceneListenerBindsTheNamedEventOfTheObject) {
  World world{testContent()};
  engine::SceneObject& copy = world.createObject("Copy");
  auto& holder = copy.add<Holder>();
  auto& probe = world.createObject("P").add<Probe>();
  EXPECT_TRUE(engine::addSceneListener(copy, "clicked", {&probe, "Add", engine::Value::of(3)}));
  holder.clicked.raise();
  EXPECT_EQ(probe.calls, 3);
  EXPECT_FALSE(engine::addSceneListener(copy, "count", {&probe, "Tick", {}}));  // no event
  EXPECT_FALSE(engine::addSceneListener(copy, "missing", {&probe, "Tick", {}}));
  // The two refused bindings must leave nothing behind on the event that was bound first.
  EXPECT_EQ(holder.clicked.listenerCount(), 1u);
}

}  // namespace
}  // namespace enginetest
