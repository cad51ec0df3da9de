// The level model stands in for the autopilot's play: on the first five levels of each
// build, full plays and the model agree on the wins and the play time within their sampling
// error.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "simulate/calibrate.h"
#include "simulate/parallel.h"
#include "simulate/setup_files.h"
#include "tests/simulate/sim_fixture.h"

namespace simulate {
namespace {

void expectModelAgreesWithFullPlays(const std::string& build) {
  constexpr int kPlays = 6;  // of each level
  constexpr double kSkill = 0.5;
  Request request = smallRequest("");
  request.build = build;
  request.fidelity = Fidelity::Full;
  const simulate::Setup setup = readSetup(request, request.contentDir, {});
  const ScratchFolder stores;
  std::vector<Attempt> full(5 * kPlays);
  parallelFor(full.size(), defaultJobs(), [&](size_t i) {
    full[i] = playLevelOnce(setup, static_cast<int>(i) / kPlays + 1, kSkill, static_cast<int>(i),
                            stores.path());
  });
  // Kills are counted by kind from the enemies the game marked dead: their points are the
  // score, which stops at the goal.
  int kills = 0;
  for (const Attempt& a : full) {
    int points = 0;
    for (size_t k = 0; k < a.kills.size(); ++k) {
      points += a.kills[k] * setup.model.kinds[k].points;
      kills += a.kills[k];
    }
    EXPECT_EQ(std::min(points, a.goal), a.points)
        << "level " << a.level << ", play " << &a - full.data();
  }
  EXPECT_GT(kills, 0);
  double wins = 0, expected = 0, variance = 0;
  std::vector<double> fullTimes, modelTimes;  // of the wins
  for (const Attempt& a : full) {
    const double p = setup.model.winChance(a.level, kSkill);
    expected += p;
    variance += p * (1 - p);
    if (!a.won) continue;
    wins += 1;
    fullTimes.push_back(a.tenths / 10.0);
    modelTimes.push_back(setup.model.fitOf(a.level).winSeconds);
  }
  EXPECT_LE(std::abs(wins - expected), 3 * std::sqrt(variance) + 1)
      << wins << " won, " << expected << " expected";
  ASSERT_GE(wins, 2);
  auto meanOf = [](const std::vector<double>& v) {
    double total = 0;
    for (double x : v) total += x;
    return total / static_cast<double>(v.size());
  };
  const double fullMean = meanOf(fullTimes), modelMean = meanOf(modelTimes);
  double squares = 0;
  for (double t : fullTimes) squares += (t - fullMean) * (t - fullMean);
  const double fullVariance = squares / (wins - 1);
  // The model draws a time evenly within ±40 % of its mean.
  const double modelVariance = std::pow(0.8 * modelMean, 2) / 12;
  EXPECT_LE(std::abs(fullMean - modelMean), 3 * std::sqrt((fullVariance + modelVariance) / wins))
      << fullMean << " s a full win, " << modelMean << " s a model win";
}

TEST(SimulateFidelity, ModelAndFullPlaysAgreeOnLevelsOneToFive) {
  expectModelAgreesWithFullPlays("main");
}

TEST(SimulateFidelity, SecondBuildModelAndFullPlaysAgreeOnLevelsOneToFive) {
  expectModelAgreesWithFullPlays("second");
}

}  // namespace
}  // namespace simulate
