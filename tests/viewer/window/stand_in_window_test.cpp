// A session played by a stand-in (the autopilot, when watched) until the person's first key.
#include <sstream>

#include "viewer/view_session.h"
#include "window_fixture.h"

namespace viewer {
namespace {

class CountingStandIn : public StandIn {
 public:
  explicit CountingStandIn(int pressAt) : pressAt_(pressAt) {}
  void act() override {
    EXPECT_LT(handedOverAt, 0) << "acts after the hand-over";
    if (++acts == pressAt_) WindowTest::key(SDLK_x);
  }
  void handOver() override {
    EXPECT_LT(handedOverAt, 0) << "handed over twice";
    handedOverAt = acts;
  }
  int acts = 0;
  int handedOverAt = -1;

 private:
  int pressAt_;
};

// Plays the game from build index 0 with the stand-in until `at` seconds; the layout dumped.
std::string playWatched(StandIn& standIn, double at) {
  engine::World world(WindowTest::config());
  world.scenes().load(0);
  SessionOptions options;
  options.viewer = WindowTest::options();
  options.at = at;
  options.dumpLayout = true;
  options.quitAfter = true;
  std::ostringstream dump;
  ViewSession session(options, dump);
  session.play(world, &standIn);
  return dump.str();
}

TEST(StandIn, PlaysUntilTheFirstKeyAndHandsOverOnce) {
  CountingStandIn standIn(5);
  EXPECT_FALSE(playWatched(standIn, 1.0).empty()) << "played on to the dump";
  EXPECT_EQ(standIn.acts, 5);
  EXPECT_EQ(standIn.handedOverAt, 5);
}

TEST(StandIn, PlaysOnWhileNobodyTouchesAnything) {
  CountingStandIn standIn(-1);
  playWatched(standIn, 0.5);
  EXPECT_GT(standIn.acts, 5);
  EXPECT_LT(standIn.handedOverAt, 0);
}

}  // namespace
}  // namespace viewer
