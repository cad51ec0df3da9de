// A session played by a stand-in (the autopilot, when watched) until the person's first key.
#include <sstream>

#include "viewer/view_session.h"
#include "window_fixture.h"

namespace viewer {
namespace {

void closeWindow() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  SDL_PushEvent(&event);
}

// Presses a key at one of its acts, or closes the window at another; closes it once it
// has handed over, so that no clock decides how long the session lasts.
class CountingStandIn : public StandIn {
 public:
  CountingStandIn(int pressAt, int closeAt) : pressAt_(pressAt), closeAt_(closeAt) {}
  void act() override {
    EXPECT_LT(handedOverAt, 0) << "acts after the hand-over";
    ++acts;
    if (acts == pressAt_) WindowTest::key(SDLK_x);
    if (acts == closeAt_) closeWindow();
  }
  void handOver() override {
    EXPECT_LT(handedOverAt, 0) << "handed over twice";
    handedOverAt = acts;
    closeWindow();
  }
  int acts = 0;
  int handedOverAt = -1;

 private:
  int pressAt_;
  int closeAt_;
};

// Plays the game from build index 0 with the stand-in until the window is closed.
void playWatched(StandIn& standIn) {
  engine::World world(WindowTest::config());
  world.scenes().load(0);
  SessionOptions options;
  options.viewer = WindowTest::options();
  std::ostringstream out;
  ViewSession session(options, out);
  session.play(world, &standIn);
}

TEST(StandIn, PlaysUntilTheFirstKeyAndHandsOverOnce) {
  CountingStandIn standIn(5, -1);
  playWatched(standIn);
  EXPECT_EQ(standIn.acts, 5);
  EXPECT_EQ(standIn.handedOverAt, 5);
}

TEST(StandIn, PlaysOnWhileNobodyTouchesAnything) {
  CountingStandIn standIn(-1, 30);
  playWatched(standIn);
  EXPECT_EQ(standIn.acts, 30);
  EXPECT_LT(standIn.handedOverAt, 0);
}

}  // namespace
}  // namespace viewer
