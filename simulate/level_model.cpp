/*
 * Draws how a level goes from fitted numbers instead of playing it: first a win or a loss from the
 * player's skill, then kills, play time and health left. The draws share one random stream, so
 * changing their order or number changes the outcomes that follow. Models come in through
 * readModel, whose checks draw() and fitOf() rely on, and go out through modelJson under the same
 * keys.
 */
#include "simulate/level_model.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "simulate/json_file.h"

namespace simulate {

namespace {

// Evenly within ±40 % of a mean: enough spread to show in percentiles, never negative.
double around(double mean, engine::Random& random) {
  // With a mean of 50, a random value of 0 gives 30 and 0.5 gives 50.
  return mean * (0.6 + 0.8 * random.value());
}

size_t drawKind(const std::vector<EnemyKind>& kinds, engine::Random& random) {
  double total = 0;
  for (const EnemyKind& k : kinds) total += k.share;
  // Scaled by the total, so the shares need not add up to 1. With shares 3 and 1, a random value
  // of 0.8 gives 3.2, which passes the first kind and leaves 0.2, inside the second.
  double u = random.value() * total;
  for (size_t i = 0; i < kinds.size(); ++i) {
    if (u < kinds[i].share) return i;
    u -= kinds[i].share;
  }
  // Reached when rounding leaves u just past the last share. There must be at least one kind.
  return kinds.size() - 1;
}

LevelFit readFit(const JsonFile& f, const std::string& at) {
  LevelFit fit{f.number(at + "/winBias"),    f.number(at + "/winSlope"),
               f.number(at + "/winSeconds"), f.number(at + "/lossSeconds"),
               f.number(at + "/healthLeft"), f.number(at + "/lossProgress")};
  if (fit.winSeconds <= 0 || fit.lossSeconds <= 0) f.fail(at, "needs positive play times");
  if (fit.healthLeft <= 0 || fit.healthLeft > 1 || fit.lossProgress < 0 || fit.lossProgress >= 1) {
    f.fail(at, "needs healthLeft in (0, 1] and lossProgress in [0, 1)");
  }
  return fit;
}

}  // namespace

const LevelFit& LevelModel::fitOf(int level) const {
  // Needs at least one level, or the clamp's bounds would cross. With 10 levels, level 12 plays as
  // level 10 and level 0 as level 1.
  const size_t i = static_cast<size_t>(std::clamp(level, 1, static_cast<int>(levels.size())));
  return levels[i - 1];
}

double LevelModel::winChance(int level, double skill) const {
  const LevelFit& fit = fitOf(level);
  return 1.0 / (1.0 + std::exp(-(fit.winBias + fit.winSlope * skill)));
}

Outcome LevelModel::draw(int level, int goal, double skill, engine::Random& random) const {
  const LevelFit& fit = fitOf(level);
  Outcome out;
  out.won = random.value() < winChance(level, skill);
  out.kills.assign(kinds.size(), 0);
  // The spread can carry a high mean past the whole goal, 0.9 up to 1.26, so a loss is capped at
  // 0.95 of it.
  const double share = out.won ? 1.0 : std::min(around(fit.lossProgress, random), 0.95);
  // At least 1, as 0.3 of a goal of 3 would otherwise truncate to 0 and ask for no kill.
  const int target = std::max(1, static_cast<int>(share * goal));
  // Ends because each kind pays at least 1 point. A win may overshoot: kills of 8 points reach a
  // goal of 20 at 24.
  while (out.points < target) {
    const size_t k = drawKind(kinds, random);
    // A loss stops short of the goal: the kill that would reach it never came.
    if (!out.won && out.points + kinds[k].points >= goal) break;
    ++out.kills[k];
    out.points += kinds[k].points;
  }
  const double seconds = around(out.won ? fit.winSeconds : fit.lossSeconds, random);
  out.tenths = static_cast<int>(std::lround(seconds * 10));
  // A win keeps between 1 and 100 percent, so 0 is left to mean a loss and a wide draw cannot
  // exceed full health.
  out.healthLeftPct =
      out.won
          ? std::clamp(static_cast<int>(std::lround(around(fit.healthLeft, random) * 100)), 1, 100)
          : 0;
  return out;
}

LevelModel readModel(const JsonFile& f) {
  LevelModel model;
  model.source = f.text("/source");
  const nlohmann::json& kinds = f.at("/enemies");
  for (size_t i = 0; i < kinds.size(); ++i) {
    const std::string at = "/enemies/" + std::to_string(i);
    const double points = f.number(at + "/points");
    // Points are cut to whole numbers below, 2.7 to 2, and this bound keeps them from becoming 0,
    // which could leave draw() looping without end.
    if (points < 1) f.fail(at + "/points", "must be at least 1");
    model.kinds.push_back(
        {f.text(at + "/name"), static_cast<int>(points), f.number(at + "/share")});
  }
  const nlohmann::json& levels = f.at("/levels");
  for (size_t i = 0; i < levels.size(); ++i)
    model.levels.push_back(readFit(f, "/levels/" + std::to_string(i)));
  if (model.kinds.empty() || model.levels.empty()) f.fail("", "needs enemies and levels");
  return model;
}

std::string modelJson(const LevelModel& model) {
  // Keeps keys in the order they are added, where plain json would sort them by name.
  nlohmann::ordered_json doc;
  doc["source"] = model.source;
  for (const EnemyKind& k : model.kinds) {
    doc["enemies"].push_back({{"name", k.name}, {"points", k.points}, {"share", k.share}});
  }
  for (const LevelFit& l : model.levels) {
    doc["levels"].push_back({{"winBias", l.winBias},
                             {"winSlope", l.winSlope},
                             {"winSeconds", l.winSeconds},
                             {"lossSeconds", l.lossSeconds},
                             {"healthLeft", l.healthLeft},
                             {"lossProgress", l.lossProgress}});
  }
  return doc.dump(2) + "\n";
}

}  // namespace simulate
