// A level's fit from its plays: what the plays cannot tell stays as the model had it.
#include <gtest/gtest.h>

#include "simulate/calibrate.h"

namespace simulate {
namespace {

// Wins only, on a road that reads no health (-1): the loss's figures and the health left
// are the model's before, the win time is the plays'.
TEST(SimulateCalibration, FitKeepsWhatThePlaysCannotTell) {
  const LevelFit before{1, 1, 50, 60, 0.4, 0.5};
  LevelPlays plays;
  plays.goal = 100;
  for (int tenths : {100, 120, 140}) {
    plays.skills.push_back(0.5);
    plays.outcomes.push_back({true, tenths, {4}, -1, 100});
  }
  const LevelFit fit = fitLevel(plays, before);
  EXPECT_DOUBLE_EQ(fit.winSeconds, 12);
  EXPECT_DOUBLE_EQ(fit.healthLeft, before.healthLeft);
  EXPECT_DOUBLE_EQ(fit.lossSeconds, before.lossSeconds);
  EXPECT_DOUBLE_EQ(fit.lossProgress, before.lossProgress);
  EXPECT_GT(fit.winBias + 0.5 * fit.winSlope, 2);  // nearly sure to win
}

}  // namespace
}  // namespace simulate
