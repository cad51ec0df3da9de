// What the scheduler's bookkeeping must never show: entries of finished waits waking what
// took their place, and new orders changing the order of anything due.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/time/next_raise.h"
#include "tests/engine/probe.h"

namespace enginetest {
namespace {

using engine::Sequence;
using engine::World;

// Writes each step of its sequences into a journal, with the frame it ran in.
class Busy : public engine::Component {
  MECHSHIFT_TYPE(Busy);

 public:
  std::vector<std::string> journal;
  engine::Event<> bell;
  int ticks = 0;

  Sequence Every(std::string name, engine::Delay period, int times) {
    for (int i = 0; i < times; ++i) {
      co_await engine::waitFor(period);
      note(name);
    }
  }
  Sequence Frames(std::string name, int times) {
    for (int i = 0; i < times; ++i) {
      co_await engine::waitFrame();
      note(name);
    }
  }
  // Waits a frame, acts, then waits one more.
  Sequence FrameThen(std::string name, std::function<void()> act) {
    co_await engine::waitFrame();
    note(name);
    act();
    co_await engine::waitFrame();
    note(name);
  }
  Sequence Until(std::string name, int ticksWanted) {
    co_await engine::waitUntil([this, ticksWanted] { return ticks >= ticksWanted; });
    note(name);
  }
  // Its condition throws while *fail holds, once.
  Sequence UntilThrowing(std::string name, bool* fail) {
    co_await engine::waitUntil([fail] {
      if (std::exchange(*fail, false)) throw std::runtime_error("unreadable");
      return true;
    });
    note(name);
  }
  Sequence Bells(std::string name, engine::Delay timeout, int times) {
    for (int i = 0; i < times; ++i) {
      const bool rang = co_await engine::nextRaise(bell, timeout);
      note(name + (rang ? " rang" : " timed out"));
    }
  }
  // Asks for new orders from inside the pass, where they must wait for the pass to end.
  Sequence Renumbers() {
    for (;;) {
      world().scheduler().renumber();
      co_await engine::waitFrame();
    }
  }
  void Tick() {
    ++ticks;
    note("tick");
  }
  void note(const std::string& what) {
    journal.push_back(std::to_string(world().clock().frameCount()) + " " + what);
  }
};
void Busy::reflect(engine::Reflect<Busy>& r) {
  r.op("Tick", &Busy::Tick);
}

// Waits, calls and actions with ties, both clocks, a long frame, a raise, a stop and a
// restart in the same slot; renumbering between (or inside) frames must change nothing.
std::vector<std::string> journalOfABusyMinute(bool renumber) {
  World world;
  Busy& busy = world.createObject("Busy").add<Busy>();
  if (renumber) busy.startSequence(busy.Renumbers());
  for (const char* name : {"a", "b", "c"})
    busy.startSequence(busy.Every(name, engine::gameSeconds(0.05), 12));
  busy.startSequence(busy.Every("real", engine::realSeconds(0.05), 12));
  busy.startSequence(busy.Frames("frame", 30));
  busy.startSequence(busy.Until("until 3", 3));
  busy.startSequence(busy.Bells("bell", engine::realSeconds(0.1), 4));
  busy.invokeRepeating("Tick", engine::gameSeconds(0.05), engine::gameSeconds(0.05));
  world.scheduler().callLater(engine::realSeconds(0.1), [&] { busy.note("later"); });
  const engine::SequenceHandle stopped =
      busy.startSequence(busy.Every("stopped", engine::gameSeconds(0.02), 9));
  for (int frame = 0; frame < 60; ++frame) {
    if (renumber) world.scheduler().renumber();
    if (frame == 5) {
      busy.stopSequence(stopped);
      busy.startSequence(busy.Every("in its place", engine::gameSeconds(0.1), 3));
    }
    if (frame == 8) busy.bell.raise();
    if (frame == 20) world.clock().setFrameSeconds(0.3);  // everything due at once, overdue
    if (frame == 21) world.clock().setFrameSeconds(1.0 / 60);
    if (frame == 30) world.clock().setTimeScale(0.5f);
    world.step();
  }
  return busy.journal;
}

TEST(Scheduler, NewOrdersKeepTheOrderOfEverythingDue) {
  const std::vector<std::string> plain = journalOfABusyMinute(false);
  ASSERT_GT(plain.size(), 100u);
  EXPECT_EQ(journalOfABusyMinute(true), plain);
}

struct LapsedTest : testing::Test {
  World world;
  Busy& busy = world.createObject("Busy").add<Busy>();
  void steps(int n) {
    for (int i = 0; i < n; ++i) world.step();
  }
};

// The entries of a stopped sequence, a cancelled call and a wait that ended otherwise stay in
// the heap until due; what takes their slot or follows the wait must not wake with them.
TEST_F(LapsedTest, AnEndedWaitsEntryNeverWakesWhatTookItsPlace) {
  const engine::SequenceHandle first =
      busy.startSequence(busy.Every("first", engine::gameSeconds(0.05), 1));
  busy.stopSequence(first);
  busy.startSequence(busy.Every("second", engine::gameSeconds(0.1), 1));
  busy.invoke("Tick", engine::gameSeconds(0.05));
  busy.cancelInvoke("Tick");
  busy.invoke("Tick", engine::gameSeconds(0.1));
  busy.startSequence(busy.Bells("bell", engine::realSeconds(0.05), 2));
  busy.bell.raise();
  steps(3);  // to 0.05 s, where the ended entries are due
  EXPECT_EQ(busy.journal, std::vector<std::string>{"1 bell rang"});
  steps(1);  // the second bell's own timeout
  EXPECT_EQ(busy.journal.back(), "4 bell timed out");
  steps(2);
  EXPECT_EQ(busy.journal,
            (std::vector<std::string>{"1 bell rang", "4 bell timed out", "6 second", "6 tick"}));
}

// A frame waiter stopped, or destroyed with its object, by one resumed before it in the same
// pass never resumes; what takes its slot waits for a pass of its own.
TEST_F(LapsedTest, AFrameWaiterEndedWhileItsPassRunsNeverResumes) {
  Busy& doomed = world.createObject("Doomed").add<Busy>();
  engine::SequenceHandle stopped;
  busy.startSequence(busy.FrameThen("first", [&] {
    busy.stopSequence(stopped);
    world.destroy(doomed.sceneObject());
    busy.startSequence(busy.Frames("in its place", 1));
  }));
  stopped = busy.startSequence(busy.Frames("stopped", 2));
  doomed.startSequence(doomed.Frames("doomed", 2));
  busy.startSequence(busy.Frames("last", 2));
  steps(3);
  EXPECT_EQ(busy.journal,
            (std::vector<std::string>{"1 first", "1 last", "2 in its place", "2 first", "2 last"}));
  EXPECT_EQ(world.scheduler().liveSequences(), 0u);
}

// A condition that fails ends the frame's pass before anything of it ran: what waited for
// that frame waits, in its order, for the next one.
TEST_F(LapsedTest, AFrameEndedByAFailingConditionKeepsItsWaiters) {
  bool fail = true;
  busy.startSequence(busy.Frames("a", 1));
  busy.startSequence(busy.UntilThrowing("until", &fail));
  busy.startSequence(busy.Frames("b", 1));
  EXPECT_THROW(world.step(), std::runtime_error);
  EXPECT_TRUE(busy.journal.empty());
  world.step();
  EXPECT_EQ(busy.journal, (std::vector<std::string>{"2 a", "2 until", "2 b"}));
}

}  // namespace
}  // namespace enginetest
