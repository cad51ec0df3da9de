/*
 * Tests how a world's clock, its scheduler and its components' timed sequences and named calls
 * behave frame by frame. A small component writes a journal entry or raises a counter whenever
 * something of its own runs, and the tests step the world a known number of frames and compare the
 * record. Most waits are sums of 1/60 s frames, so the frame in which something runs can be worked
 * out by hand. Game time can be scaled, stopped or capped while real time runs on, and many tests
 * start the same work on both clocks to tell them apart.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/probe.h"

namespace enginetest {
namespace {

using engine::Sequence;
using engine::World;
using testing::ElementsAre;

// Runs timed sequences that write what they did into a journal.
class Runner : public engine::Component {
  MECHSHIFT_TYPE(Runner);

 public:
  std::vector<std::string> journal;
  int ticks = 0;

  // A coroutine: the code up to the first co_await runs inside startSequence, and each later entry
  // is written when its wait ends. The real wait is created only after the game wait is over, so
  // the two add up rather than overlap.
  Sequence Waits(double game, double real) {
    journal.push_back("begin");
    co_await engine::waitGameSeconds(game);
    journal.push_back("game");
    co_await engine::waitRealSeconds(real);
    journal.push_back("real");
  }
  // The delay is taken by value, so the coroutine's frame holds its own copy and can still read
  // its clock after the caller's temporary is gone.
  Sequence WaitsOn(engine::Delay delay) {
    co_await engine::waitFor(delay);
    journal.push_back(delay.clock == engine::TimeKind::Real ? "real" : "game");
  }
  // Switches its own object off while it is running, so the entry after setActive shows whether
  // the current step is cut short, and the last entry whether the wait is ever resumed.
  Sequence HidesItself() {
    journal.push_back("hiding");
    sceneObject().setActive(false);
    journal.push_back("same step");
    co_await engine::waitFrame();
    journal.push_back("never");
  }
  Sequence Frames(int n) {
    for (int i = 0; i < n; ++i) {
      journal.push_back("frame " + std::to_string(world().clock().frameCount()));
      co_await engine::waitFrame();
    }
  }
  Sequence UntilTicks(int n) {
    // The condition reads ticks afresh at each check, while n is copied into the lambda.
    co_await engine::waitUntil([this, n] { return ticks >= n; });
    journal.push_back("ticks " + std::to_string(ticks));
  }
  void Tick() { ++ticks; }
  // Counted apart from ticks: these rise only when a frame simulates, whereas Tick is run by the
  // scheduler.
  int fixedSteps = 0, updates = 0;

 protected:
  void physicsStep() override { ++fixedSteps; }
  void update() override { ++updates; }
};

void Runner::reflect(engine::Reflect<Runner>& r) {
  // invoke and its relatives look the method up by this string, so the name here must match the
  // one the tests pass.
  r.op("Tick", &Runner::Tick);
}

// World is declared before runner because members are initialised in that order and runner refers
// to a component created in it.
struct TimeTest : testing::Test {
  World world;
  Runner& runner = world.createObject("Runner").add<Runner>();

  void steps(int n) {
    for (int i = 0; i < n; ++i) world.step();
  }
};

TEST_F(TimeTest, SequenceRunsAtOnceUpToItsFirstWait) {
  runner.startSequence(runner.Waits(0.05, 0.05));
  EXPECT_THAT(runner.journal, ElementsAre("begin"));
  steps(3);  // three frames of 1/60 s make 0.05 s
  EXPECT_THAT(runner.journal, ElementsAre("begin", "game"));
  steps(3);
  EXPECT_THAT(runner.journal, ElementsAre("begin", "game", "real"));
}

TEST_F(TimeTest, GameWaitsStopAtTimeScaleZeroRealWaitsRunOn) {
  runner.startSequence(runner.Waits(0.0, 0.1));
  world.step();
  runner.startSequence(runner.Waits(0.1, 0.0));
  world.clock().setTimeScale(0.0f);
  steps(30);
  // The first sequence passed its zero game wait before the stop, so its real wait can end; the
  // second is still held at its game wait after 30 frames.
  EXPECT_THAT(runner.journal, ElementsAre("begin", "game", "begin", "real"));
  world.clock().setTimeScale(1.0f);
  // Six frames make up the 0.1 s game wait, and the seventh leaves a pass for the zero real wait
  // that follows it.
  steps(7);
  EXPECT_THAT(runner.journal, ElementsAre("begin", "game", "begin", "real", "game", "real"));
}

// Held motion: both clocks and their waits run on as ever, but frames simulate nothing (no
// fixed steps, no updates, a delta of 0) until the hold ends.
TEST_F(TimeTest, HeldMotionKeepsTheClocksButSimulatesNothing) {
  world.clock().holdMotion(true);
  runner.startSequence(runner.Waits(0.05, 0.05));
  steps(6);
  EXPECT_THAT(runner.journal, ElementsAre("begin", "game", "real"));
  EXPECT_NEAR(world.clock().time(), 0.1, 1e-9);
  EXPECT_EQ(world.clock().deltaTime(), 0.0f);
  EXPECT_EQ(runner.fixedSteps, 0);
  EXPECT_EQ(runner.updates, 0);
  world.clock().holdMotion(false);
  // 0.05 s holds two fixed steps of 0.02 s with 0.01 s left over. Had the 0.1 s of the hold been
  // added, there would be seven.
  steps(3);
  EXPECT_EQ(runner.fixedSteps, 2);  // 0.05 s of game time, the hold's not carried over
  EXPECT_EQ(runner.updates, 3);
  EXPECT_GT(world.clock().deltaTime(), 0.0f);
}

TEST_F(TimeTest, WaitForWaitsOnTheClockItIsGiven) {
  runner.startSequence(runner.WaitsOn(engine::gameSeconds(0.05)));
  runner.startSequence(runner.WaitsOn(engine::realSeconds(0.05)));
  world.clock().setTimeScale(0.0f);
  steps(3);
  EXPECT_THAT(runner.journal, ElementsAre("real"));
  world.clock().setTimeScale(1.0f);
  steps(3);
  EXPECT_THAT(runner.journal, ElementsAre("real", "game"));
}

TEST_F(TimeTest, DeactivationStopsSequencesButNotCalls) {
  runner.startSequence(runner.Waits(0.05, 0.0));
  runner.invoke("Tick", engine::gameSeconds(0.05f));
  runner.sceneObject().setActive(false);
  steps(5);
  EXPECT_THAT(runner.journal, ElementsAre("begin"));
  EXPECT_EQ(runner.ticks, 1);
}

TEST_F(TimeTest, SequenceThatHidesItsObjectFinishesItsStepThenEnds) {
  runner.startSequence(runner.HidesItself());
  // Switching the object on again before the next frame must not revive the sequence, so it is the
  // deactivation itself that ends it.
  runner.sceneObject().setActive(true);
  steps(3);
  EXPECT_THAT(runner.journal, ElementsAre("hiding", "same step"));
  EXPECT_EQ(world.scheduler().liveSequences(), 0u);
}

TEST_F(TimeTest, StoppedSequenceNeverResumes) {
  auto handle = runner.startSequence(runner.Frames(10));
  world.step();
  runner.stopSequence(handle);
  steps(3);
  EXPECT_THAT(runner.journal, ElementsAre("frame 0", "frame 1"));
}

TEST_F(TimeTest, WaitUntilChecksOncePerFrame) {
  runner.startSequence(runner.UntilTicks(2));
  runner.invokeRepeating("Tick", engine::gameSeconds(1.0f / 60), engine::gameSeconds(1.0f / 60));
  steps(3);
  EXPECT_EQ(runner.ticks, 3);
  // By now ticks is 3, so the recorded 2 shows the sequence resumed before the third call.
  EXPECT_THAT(runner.journal, ElementsAre("ticks 2"));
}

TEST_F(TimeTest, ZeroDelayRunsInTheNextDuePassNotInsideTheCaller) {
  runner.invoke("Tick", engine::gameSeconds(0));
  EXPECT_EQ(runner.ticks, 0);
  world.step();
  EXPECT_EQ(runner.ticks, 1);
}

TEST_F(TimeTest, RepeatingCallRunsOnceForEachDueTimeInALongFrame) {
  runner.invokeRepeating("Tick", engine::gameSeconds(0), engine::gameSeconds(0.1f));
  world.clock().setFrameSeconds(0.35);
  world.step();
  EXPECT_EQ(runner.ticks, 4);  // due at 0, 0.1, 0.2 and 0.3
}

TEST(FrameClock, AFrameSimulatesAtMostTheCapWhateverItsLengthOrScale) {
  // Each case asks for more game time than the cap, the smallest being 0.5 s. In the fourth the
  // product overflows a double to infinity, which the std::min below brings back to 1e300.
  const struct {
    double frameSeconds;
    float timeScale;
  } cases[] = {{1e3, 1.0f}, {1e13, 1.0f}, {1.0 / 60, 1e20f}, {1e300, 3e38f}, {0.5, 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frameSeconds << " s at time scale " << c.timeScale);
    World world;
    Runner& runner = world.createObject("Runner").add<Runner>();
    // This frame's 1/60 s is less than one 0.02 s fixed step, so it is carried over. With the
    // capped 1/3 s it makes 0.35 s, or 17.5 steps, of which 17 run.
    world.step();  // the runner starts
    const double before = world.clock().realTime();
    runner.fixedSteps = 0;
    runner.invokeRepeating("Tick", engine::gameSeconds(0), engine::gameSeconds(0.01f));
    world.clock().setFrameSeconds(c.frameSeconds);
    world.clock().setTimeScale(c.timeScale);
    world.step();
    const double cap = world.clock().maxGameStep();
    ASSERT_NEAR(world.clock().deltaTime(), cap, 1e-6);
    // Game time itself follows the frame length times the time scale (up to the clock's end).
    const double scaled = std::min(c.frameSeconds * static_cast<double>(c.timeScale), 1e300);
    EXPECT_NEAR(world.clock().time(), std::min(1.0 / 60 + scaled, 1e300), 1e-6 * scaled);
    EXPECT_DOUBLE_EQ(world.clock().realTime(), before + c.frameSeconds);
    EXPECT_GE(world.clock().universalTime(), 1767225600);
    EXPECT_EQ(runner.fixedSteps, 17);  // 0.35 s with the first frame's leftover, 0.02 s each
    // Due times of the last third of a second at most (fewer where the clock is so far on
    // that 0.01 s no longer moves it), never one per 0.01 s of the whole frame.
    EXPECT_GE(runner.ticks, 1);
    // A third of a second holds about 34 due times 0.01 s apart, so 36 leaves a little room, while
    // the whole 1000 s frame would hold 100000.
    EXPECT_LE(runner.ticks, 36);
  }
}

TEST(FrameClock, ARepeatingCallRunsABoundedNumberOfTimesInAFrameOfAnyLength) {
  const struct {
    engine::Delay first;
    double interval;
    double frameSeconds;
    int ticks;
  } cases[] = {
      {engine::realSeconds(0), 0.01, 1e4, 35},      // the due times of the last 1/3 s, then one
      {engine::realSeconds(0), 1e-9, 1.0 / 60, 1},  // within the tolerance: once a pass
      {engine::gameSeconds(0), 1e-9, 1.0 / 60, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.interval << " s in frames of " << c.frameSeconds);
    World world;
    Runner& runner = world.createObject("Runner").add<Runner>();
    // The interval takes the clock of the first delay, so a case runs wholly on real or wholly on
    // game time.
    runner.invokeRepeating("Tick", c.first, engine::Delay(c.interval, c.first.clock));
    world.clock().setFrameSeconds(c.frameSeconds);
    world.step();
    EXPECT_EQ(runner.ticks, c.ticks);
  }
}

TEST(FrameClock, ANegativeOrUnreadableTimeScaleStopsGameTime) {
  // NaN compares false with every number, so a plain test for less than zero would let it through.
  for (float scale : {-1.0f, std::nanf("")}) {
    engine::FrameClock clock;
    clock.setTimeScale(scale);
    EXPECT_EQ(clock.timeScale(), 0.0f);
    EXPECT_EQ(clock.advance(), 0);
    EXPECT_EQ(clock.time(), 0.0);
  }
}

TEST_F(TimeTest, CancelByNameAndSchedulingAgainAddsAnotherCall) {
  runner.invoke("Tick", engine::gameSeconds(0.1f));
  runner.invoke("Tick", engine::gameSeconds(0.1f));
  EXPECT_TRUE(runner.isInvoking("Tick"));
  steps(7);
  EXPECT_EQ(runner.ticks, 2);
  runner.invokeRepeating("Tick", engine::gameSeconds(0), engine::gameSeconds(0.01f));
  // Cancelled before any step, so even the zero first delay has not run and ticks stays at 2.
  runner.cancelInvoke("Tick");
  EXPECT_FALSE(runner.isInvoking("Tick"));
  steps(3);
  EXPECT_EQ(runner.ticks, 2);
}

TEST_F(TimeTest, CallsEndWithTheirComponent) {
  runner.invokeRepeating("Tick", engine::gameSeconds(0), engine::gameSeconds(0.01f));
  world.destroy(runner);
  steps(3);
  EXPECT_EQ(world.scheduler().liveCalls(), 0u);
}

TEST_F(TimeTest, ActionsOfServicesRunOnTheirClockInTheDuePass) {
  std::vector<std::string> done;
  world.scheduler().callLater(engine::realSeconds(0.05), [&] { done.push_back("real"); });
  world.scheduler().callLater(engine::gameSeconds(0.05), [&] { done.push_back("game"); });
  world.scheduler().callLater(engine::realSeconds(0), [&] {
    done.push_back("now");
    // Queued from inside a due pass with no delay, it still waits for the following pass;
    // otherwise a callback that requeues itself could keep one pass going forever.
    world.scheduler().callLater(engine::realSeconds(0), [&] { done.push_back("next pass"); });
  });
  EXPECT_TRUE(done.empty());
  world.clock().setTimeScale(0);
  steps(1);
  EXPECT_THAT(done, ElementsAre("now"));
  steps(3);
  EXPECT_THAT(done, ElementsAre("now", "next pass", "real"));
  world.clock().setTimeScale(1);
  steps(3);
  EXPECT_THAT(done, ElementsAre("now", "next pass", "real", "game"));
  // The actions hold done by reference and the world outlives it, so none may be left when the
  // test body ends.
  EXPECT_EQ(world.scheduler().liveActions(), 0u);
}

// Queued between frames it runs in the next frame; queued in a frame, in the one after.
TEST_F(TimeTest, NextFrameActionsNeverRunInTheFrameThatQueuedThem) {
  std::vector<uint64_t> frames;
  const auto note = [&] { frames.push_back(world.clock().frameCount()); };
  world.scheduler().callNextFrame(note);
  world.scheduler().callLater(engine::realSeconds(0), [&] {
    world.scheduler().callNextFrame(note);
    // Traced: the note queued before stepping runs in frame 1, the one queued during frame 1 in
    // frame 2, and this nested one, queued during frame 2, in frame 3.
    world.scheduler().callNextFrame([&] { world.scheduler().callNextFrame(note); });
  });
  steps(4);
  EXPECT_THAT(frames, ElementsAre(1u, 2u, 3u));
}

TEST_F(TimeTest, AFailingActionIsLoggedAndTheOthersRun) {
  int ran = 0;
  // The throwing action is queued first, so the counter rises only if the queue goes on after the
  // exception.
  world.scheduler().callNextFrame([] { throw std::runtime_error("boom"); });
  world.scheduler().callNextFrame([&] { ++ran; });
  world.scheduler().callLater(engine::realSeconds(0), [] { throw std::runtime_error("bang"); });
  steps(1);
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(world.log().contains("a queued action failed: boom"));
  EXPECT_TRUE(world.log().contains("a queued action failed: bang"));
}

TEST_F(TimeTest, UnknownOperationIsLoggedNotScheduled) {
  // Only Tick is registered in reflect, so this name finds no operation.
  runner.invoke("Missing", engine::gameSeconds(0));
  EXPECT_TRUE(world.log().contains("Missing"));
  EXPECT_EQ(world.scheduler().liveCalls(), 0u);
}

}  // namespace
}  // namespace enginetest
