// The forms a game component is written in: singletons, static records, calls on a named
// clock, waiting for an event, and lookups that say whether absence is allowed.
#include <type_traits>

#include <gtest/gtest.h>

#include "engine/scene/assets.h"
#include "engine/scene/content_error.h"
#include "engine/time/next_raise.h"
#include "tests/engine/holder.h"
#include "tests/engine/probe.h"

namespace enginetest {
namespace {

using engine::SceneObject;
using engine::World;

// The rule is a template parameter, so both singleton rules are tried on one and the same body.
// Each instantiation is a type of its own, and a world tracks their instances apart.
template <engine::SingletonRule rule>
class Only : public engine::Component {
 public:
  static constexpr const char* typeName = "Only";
  static void reflect(Reflect<Only>& r) { r.singleton(rule).field("woke", &Only::woke); }
  bool woke = false;

 protected:
  void wake() override { woke = true; }
};
using KeepsFirst = Only<engine::SingletonRule::KeepFirst>;
using TakesLatest = Only<engine::SingletonRule::TakeLatest>;

// The duplicate is refused inside add() itself; no step is needed before the first instance is
// seen to stand.
TEST(Singletons, KeepFirstDestroysTheLaterDuplicatesObjectBeforeItWakes) {
  World world;
  auto& first = world.createObject("First").add<KeepsFirst>();
  SceneObject& later = world.createObject("Later");
  // Taken before add(), which destroys this object: afterwards the plain reference dangles and
  // only the Ref can be asked.
  const engine::Ref<SceneObject> laterRef(later);
  // The returned reference is dropped, because the component has gone together with its object.
  later.add<KeepsFirst>();
  EXPECT_EQ(world.instance<KeepsFirst>(), &first);
  EXPECT_FALSE(laterRef);  // the whole object went, its component never woke
  EXPECT_TRUE(first.woke);
  world.destroy(first.sceneObject());
  EXPECT_EQ(world.instance<KeepsFirst>(), nullptr);  // a destroyed instance reads as absent
  // Once the holder is destroyed the place is free again, so this one is the first and not a
  // duplicate.
  auto& next = world.createObject("Next").add<KeepsFirst>();
  EXPECT_EQ(world.instance<KeepsFirst>(), &next);
}

TEST(Singletons, TakeLatestHandsTheInstanceToEachThatWakesAndReadsAsAStaticField) {
  World world;
  auto& first = world.createObject("First").add<TakesLatest>();
  auto& second = world.createObject("Second").add<TakesLatest>();
  EXPECT_EQ(world.instance<TakesLatest>(), &second);
  // Under this rule the earlier component loses only the instance; its object stays alive and
  // active.
  EXPECT_TRUE(first.sceneObject().activeSelf());
  const engine::StaticFieldInfo* field = engine::typeOf<TakesLatest>().findStatic("instance");
  ASSERT_NE(field, nullptr);
  // address() hands out an untyped pointer, so the cast must name exactly the type the field was
  // declared with.
  const auto& ref = *static_cast<engine::Ref<TakesLatest>*>(field->address(world));
  EXPECT_EQ(ref.get(), &second);
  World other;
  EXPECT_EQ(other.instance<TakesLatest>(), nullptr);
}

TEST(StaticRecords, AreOnePerWorldAndReachedThroughTheTypesStaticFields) {
  World a;
  World b;
  // One field description serves both worlds; the world given to address() decides whose record is
  // reached.
  const engine::StaticFieldInfo* field = engine::typeOf<Holder>().findStatic("greeting");
  ASSERT_NE(field, nullptr);
  *static_cast<std::string*>(field->address(a)) = "changed";
  EXPECT_EQ(a.statics<Holder::Statics>().greeting, "changed");
  EXPECT_EQ(b.statics<Holder::Statics>().greeting, "hi");
}

// World and journal stand before probe because members are built in that order and probe's
// initialiser uses both.
struct ClockTest : testing::Test {
  World world;
  std::vector<std::string> journal;
  Probe& probe = [this]() -> Probe& {
    Probe& p = world.createObject("Probe").add<Probe>();
    p.journal = &journal;
    return p;
  }();
  void steps(int n) {
    for (int i = 0; i < n; ++i) world.step();
  }
};

// A bare number names no clock, so no wait, call or interval takes one.
static_assert(!std::is_constructible_v<engine::Delay, double>);
// The assertion above rules out even an explicit construction from double; this one rules out a
// silent conversion from float.
static_assert(!std::is_convertible_v<float, engine::Delay>);

TEST_F(ClockTest, DelayedCallsRunOnTheClockTheirCallSiteNames) {
  world.clock().setTimeScale(0.0f);  // a pause
  // Both calls name the same method and differ only in their clock, so the count tells which of
  // them ran.
  probe.invoke("Tick", engine::gameSeconds(0.1));
  probe.invoke("Tick", engine::realSeconds(0.1));
  steps(30);
  EXPECT_EQ(probe.calls, 1);  // only the real-time call ran during the pause
  world.clock().setTimeScale(1.0f);
  // The counts in these tests fit a step of 1/60 s: seven steps make about 0.117 s, just past the
  // 0.1 s still owed on the game clock.
  steps(7);
  EXPECT_EQ(probe.calls, 2);
}

TEST_F(ClockTest, RealTimeCallsRunDuringAPauseAndRepeatOnTheirOwnClock) {
  world.clock().setTimeScale(0.0f);
  probe.invokeRepeating("Tick", engine::realSeconds(0.1), engine::realSeconds(0.1));
  // At 1/60 s a step, 31 steps are about 0.517 s: calls at 0.1, 0.2, 0.3, 0.4 and 0.5 s, five in
  // all.
  steps(31);
  EXPECT_EQ(probe.calls, 5);
  world.clock().setTimeScale(1.0f);
  // Without the cancel the real-time call due at 0.6 s would fall within the next seven steps and
  // make the count 7, not 6.
  probe.cancelInvoke("Tick");
  probe.invoke("Tick", engine::gameSeconds(0.1));
  steps(7);
  EXPECT_EQ(probe.calls, 6);
}

// The refusal does not throw into the caller: nothing is scheduled, and the log says why.
TEST_F(ClockTest, ARepeatingCallOnTwoClocksIsRefusedAsTheEnginesError) {
  probe.invokeRepeating("Tick", engine::realSeconds(0.1), engine::gameSeconds(0.1));
  steps(30);
  EXPECT_EQ(probe.calls, 0);
  EXPECT_TRUE(
      world.log().contains("repeats Tick with a first delay and an interval on different clocks"));
}

// Waits for an event with a timeout, recording how each wait ended.
class Waiter : public engine::Component {
  MECHSHIFT_TYPE(Waiter);

 public:
  engine::Event<> closed;
  std::vector<std::string> ends;
  // The coroutine keeps its own copy of timeout, so a temporary may be passed. Nothing is recorded
  // until the wait ends, so an empty list means that it is still pending or was stopped.
  engine::Sequence Await(engine::Delay timeout) {
    const bool raised = co_await engine::nextRaise(closed, timeout);
    ends.push_back(raised ? "raised" : "timed out");
  }
};
void Waiter::reflect(Reflect<Waiter>& /*r*/) {}

// The base fixture is built first, so its world is ready when the Waiter is added.
struct EventWaitTest : ClockTest {
  Waiter& waiter = world.createObject("Waiter").add<Waiter>();
};

TEST_F(EventWaitTest, ARaiseResumesTheSequenceInTheNextDuePassNotInsideTheRaise) {
  waiter.startSequence(waiter.Await(engine::realSeconds(5)));
  // Lets the sequence reach its wait before the event is raised.
  steps(2);
  waiter.closed.raise();
  EXPECT_TRUE(waiter.ends.empty());
  world.step();
  EXPECT_EQ(waiter.ends, std::vector<std::string>{"raised"});
  // 400 steps outlast the 5 s timeout (about 6.7 s at 1/60 s a step), so a timer left running
  // would have added a second entry.
  steps(400);  // the timeout of that wait lapsed with it
  EXPECT_EQ(waiter.ends.size(), 1u);
  EXPECT_EQ(waiter.closed.listenerCount(), 0u);
}

TEST_F(EventWaitTest, TheTimeoutRunsOnItsOwnClockAndALateRaiseChangesNothing) {
  world.clock().setTimeScale(0.0f);
  waiter.startSequence(waiter.Await(engine::gameSeconds(0.5)));
  steps(60);
  EXPECT_TRUE(waiter.ends.empty());  // game time stands still
  world.clock().setTimeScale(1.0f);
  // About 0.517 s of game time, just past the 0.5 s timeout; the 60 paused steps before counted
  // for nothing.
  steps(31);
  EXPECT_EQ(waiter.ends, std::vector<std::string>{"timed out"});
  // The wait is already over, so this raise must not resume the sequence a second time.
  waiter.closed.raise();
  steps(2);
  EXPECT_EQ(waiter.ends.size(), 1u);
}

TEST_F(EventWaitTest, AStoppedWaitNeverResumesAndItsListenerLapses) {
  const engine::SequenceHandle handle = waiter.startSequence(waiter.Await(engine::realSeconds(1)));
  waiter.stopSequence(handle);
  waiter.closed.raise();
  // About 2 s, twice the timeout, so neither the raise nor the timer can still be on its way when
  // the list is checked.
  steps(120);
  EXPECT_TRUE(waiter.ends.empty());
  world.destroy(waiter.sceneObject());  // the event dies before a pending wait: nothing dangles
  steps(2);
}

// No test here adds this service to a world, so looking it up shows the absent case.
class NeverAdded : public engine::WorldService {};

// The find functions return null for what is absent and the get functions throw. An absent service
// is a std::logic_error, a mistake in the program; absent content is a ContentError.
TEST(CheckedLookups, FindMayReturnAbsentGetReportsIt) {
  World world(testContent());
  EXPECT_EQ(world.findService<NeverAdded>(), nullptr);
  EXPECT_THROW((void)world.service<NeverAdded>(), std::logic_error);
  EXPECT_EQ(world.assets().find<TestTable>("no such table"), nullptr);
  EXPECT_THROW((void)world.assets().get<TestTable>("no such table"), engine::ContentError);
  EXPECT_EQ(world.assets().findTemplate("NoSuchTemplate"), nullptr);
  EXPECT_THROW((void)world.assets().getTemplate("NoSuchTemplate"), engine::ContentError);
  // A name that does exist shows that the content was loaded, so the nulls above mean absence and
  // not an empty world.
  EXPECT_NE(world.assets().findTemplate("Bullet"), nullptr);
}

TEST(CheckedLookups, ASequenceAskedOfAnInactiveObjectIsRefusedWithAReason) {
  World world;
  SceneObject& hidden = world.createObject("Hidden");
  // Inactive before the component is added, so the Waiter is never on an active object. The
  // refusal is a null handle and a log line with the object's path and the component's type.
  hidden.setActive(false);
  Waiter& waiter = hidden.add<Waiter>();
  EXPECT_TRUE(waiter.startSequence(waiter.Await(engine::gameSeconds(1))).isNull());
  EXPECT_TRUE(world.log().contains("/Hidden: Waiter: a timed sequence was not started"));
}

}  // namespace
}  // namespace enginetest
