/*
 * Calibrates the level model by playing the game in full and fitting numbers to the results.
 * calibrateModel spreads the attempts over parallel jobs, each a playLevelOnce, then groups them
 * by level for fitLevel and pools their kills for fitKindShares. Where the plays give no evidence
 * for a mean or for the kind shares, the earlier model's value stays. The result is written as
 * JSON.
 */
#include "simulate/calibrate.h"

#include <cmath>
#include <fstream>
#include <ostream>

#include <fmt/format.h>

#include "simulate/parallel.h"
#include "simulate/scratch_folder.h"
#include "simulate/session.h"
#include "simulate/setup_files.h"
#include "simulate/sim_error.h"

namespace simulate {

namespace {

// The source text that calibrateModel writes into the model spells these values out, so the two
// must change together.
constexpr double kSkills[] = {0.2, 0.5, 0.8};

double mean(const std::vector<double>& v, double otherwise) {
  if (v.empty()) return otherwise;
  double total = 0;
  for (double x : v) total += x;
  return total / static_cast<double>(v.size());
}

// Newton steps on the log-likelihood of the wins, with a weak pull towards 0 so that a level
// every player wins (or loses) still gets finite numbers.
std::pair<double, double> fitLogistic(const std::vector<double>& skills,
                                      const std::vector<bool>& won) {
  constexpr double kPull = 0.05;
  double bias = 0, slope = 0;
  for (int step = 0; step < 50; ++step) {
    // The gradient and curvature start from the pull's own terms; the plays are added on top. The
    // pull also keeps the determinant above 0 when all skills are equal.
    double gb = -kPull * bias, gs = -kPull * slope, hbb = kPull, hbs = 0, hss = kPull;
    for (size_t i = 0; i < skills.size(); ++i) {
      const double p = 1 / (1 + std::exp(-(bias + slope * skills[i])));
      const double y = won[i] ? 1 : 0, w = p * (1 - p);
      gb += y - p;
      gs += (y - p) * skills[i];
      hbb += w;
      hbs += w * skills[i];
      hss += w * skills[i] * skills[i];
    }
    // Solves the 2 by 2 system for the step. A single win at skill 0.5 gives gb 0.5, gs 0.25, hbb
    // 0.3, hbs 0.125 and hss 0.1125, so the first step moves bias to about 1.38 and slope to about
    // 0.69.
    const double det = hbb * hss - hbs * hbs;
    if (std::abs(det) < 1e-12) break;
    bias += (hss * gb - hbs * gs) / det;
    slope += (hbb * gs - hbs * gb) / det;
  }
  return {bias, slope};
}

}  // namespace

Attempt playLevelOnce(const Setup& setup, int level, double skill, int id,
                      const std::string& folder) {
  Profile profile;
  profile.id = id;
  profile.skill = skill;
  profile.levelsPerSession = 1;
  const Launch launch{setup, profile, fmt::format("{}/play{}.store", folder, id), setup.firstDay, 0,
                      0,     level};
  // Seeded from the run's seed and the play's id, so the habits do not depend on which job runs
  // the play or when.
  engine::Random habits(mixSeed(setup.seed, static_cast<uint64_t>(id), 0xca1));
  PlayerState state;
  DayTally day;
  std::vector<Attempt> played;
  playLaunch(launch, habits, state, day, played);
  // Relies on the launch having recorded at least one attempt.
  return played.front();
}

LevelFit fitLevel(const LevelPlays& plays, const LevelFit& before) {
  std::vector<bool> won;
  std::vector<double> winTimes, lossTimes, health, progress;
  for (const Outcome& o : plays.outcomes) {
    won.push_back(o.won);
    (o.won ? winTimes : lossTimes).push_back(o.tenths / 10.0);
    // -1: the road knows no health to read, and the fit keeps what it had.
    if (o.won && o.healthLeftPct >= 0) health.push_back(o.healthLeftPct / 100.0);
    // A loss with 45 of 60 points counts as 0.75. The cap keeps a loss short of the goal even when
    // its points reach it, and a goal of 0 is skipped because it gives no share.
    if (!o.won && plays.goal > 0) progress.push_back(std::min(0.95, double(o.points) / plays.goal));
  }
  // Pairs skills and outcomes by index, so both lists must be filled in the same order.
  const auto [bias, slope] = fitLogistic(plays.skills, won);
  return {bias,
          slope,
          mean(winTimes, before.winSeconds),
          mean(lossTimes, before.lossSeconds),
          std::clamp(mean(health, before.healthLeft), 0.01, 1.0),
          std::clamp(mean(progress, before.lossProgress), 0.0, 0.95)};
}

namespace {

// Each kind's share of the kills counted in the plays; kept as they were where the plays
// counted none (a road that does not say how the game marks its enemies dead).
void fitKindShares(const std::vector<Attempt>& attempts, std::vector<EnemyKind>& kinds) {
  // Kills are pooled over all attempts before dividing: 30 of one kind and 10 of another give
  // shares of 0.75 and 0.25.
  std::vector<double> kills(kinds.size(), 0);
  double total = 0;
  for (const Attempt& a : attempts) {
    for (size_t k = 0; k < kinds.size() && k < a.kills.size(); ++k) {
      if (a.kills[k] <= 0) continue;
      kills[k] += a.kills[k];
      total += a.kills[k];
    }
  }
  if (total == 0) return;
  for (size_t k = 0; k < kinds.size(); ++k) kinds[k].share = kills[k] / total;
}

}  // namespace

void calibrateModel(const Request& request, int plays, const std::string& file, std::ostream& out) {
  Setup setup = readSetup(request, request.contentDir, {});
  // Forces full play whatever fidelity the setup was read with, since the fit is meant to rest on
  // real attempts.
  setup.fidelity = Fidelity::Full;
  const int levels = static_cast<int>(setup.model.levels.size());
  const size_t perLevel = std::size(kSkills) * static_cast<size_t>(plays);
  std::vector<LevelPlays> results(static_cast<size_t>(levels));
  // Sized up front so that each job writes only its own slot and needs no lock.
  std::vector<Attempt> attempts(static_cast<size_t>(levels) * perLevel);
  const ScratchFolder stores;
  parallelFor(attempts.size(), request.jobs > 0 ? request.jobs : defaultJobs(), [&](size_t i) {
    // The index encodes level, skill and repeat. With 10 plays per skill there are 30 per level,
    // so i = 47 is level 2 (47 / 30 + 1) at skill 0.5 (17 / 10 = 1).
    const double skill = kSkills[(i % perLevel) / static_cast<size_t>(plays)];
    attempts[i] = playLevelOnce(setup, static_cast<int>(i / perLevel) + 1, skill,
                                static_cast<int>(i), stores.path());
  });
  LevelModel model = setup.model;
  // Grouping runs after the jobs, in index order, so the fit does not depend on which play
  // finished first. The skill is worked out with the same formula as above.
  for (size_t i = 0; i < attempts.size(); ++i) {
    LevelPlays& p = results[i / perLevel];
    p.skills.push_back(kSkills[(i % perLevel) / static_cast<size_t>(plays)]);
    p.goal = attempts[i].goal;
    p.outcomes.push_back(
        {attempts[i].won, attempts[i].tenths, {}, attempts[i].healthLeftPct, attempts[i].points});
  }
  for (int l = 0; l < levels; ++l) model.levels[l] = fitLevel(results[l], setup.model.levels[l]);
  fitKindShares(attempts, model.kinds);
  model.source = fmt::format(
      "calibrated from {} full plays of each level at skills 0.2, 0.5 and 0.8 (seed {})", plays,
      request.seed);
  std::ofstream written(file, std::ios::binary | std::ios::trunc);
  written << modelJson(model);
  // The flush pushes out buffered text before the check, so a failed open or write surfaces here
  // and not after success has been reported.
  if (!written.flush()) throw SimError(file + ": cannot be written");
  out << fmt::format("{}: the model of {} levels from {} full plays\n", file, levels,
                     attempts.size());
}

}  // namespace simulate
