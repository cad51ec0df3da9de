/*
 * Plays the game with the autopilot, day by day, and tells the story as it goes. run checks the
 * options, play loops over the days, and playDay builds a new World on the same save and calls
 * frame until a day ends. Each frame lets the pilot act, steps the world, then compares a new
 * glance with seen_ to find what to tell. Tallies and the navigation mesh cache live in the
 * session and span the days; other progress passes from one day to the next through the save.
 */
#include "app/play_session.h"

#include <csignal>
#include <iostream>

#include <fmt/format.h>
#include <unistd.h>

#include "app/pilot_profile.h"
#include "app/play_clock.h"
#include "app/play_save.h"
#include "autopilot/autopilot.h"
#include "autopilot/screen.h"
#include "engine/core/modules.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_cache.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/store.h"
#include "platform/services/remote_config.h"

namespace mechshift {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kStuckSeconds = 300.0;  // no progress for this long: the player is stuck
constexpr int64_t kDaySeconds = 24 * 60 * 60;
constexpr int64_t kFreshClock = 1767225600;  // 2026-01-01T00:00:00Z, as scripts start
constexpr std::string_view kBalanceKey = "TotalEarning";

// Ctrl-C and a polite kill are held back while the play runs and looked for between frames,
// so that the save is flushed and the scratch store removed before the exit.
class HeldSignals {
 public:
  HeldSignals() {
    sigemptyset(&held_);
    sigaddset(&held_, SIGINT);
    sigaddset(&held_, SIGTERM);
    // The old mask is kept so that nested holders work: the inner one, on leaving, puts back a
    // mask that still blocks both signals.
    pthread_sigmask(SIG_BLOCK, &held_, &before_);
  }
  ~HeldSignals() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

  // Looking does not consume the signal, so the frame loop and then the day loop both see it.
  [[nodiscard]] bool pending() const {
    sigset_t now;
    sigpending(&now);
    return sigismember(&now, SIGINT) == 1 || sigismember(&now, SIGTERM) == 1;
  }

 private:
  sigset_t held_{};
  sigset_t before_{};
};

// The remote configuration as deployed: ads on, the first network first for every kind.
void deployRemoteConfiguration(engine::World& world) {
  auto& values = world.service<platform::RemoteConfigService>().setUp.values;
  values["Ads_enabled"] = true;
  // Priorities count from 0 again for each kind, so each of the three lists gets 0, 1 and 2 in its
  // own order.
  int priority = 0;
  for (const char* key :
       {"Marlin_init_priority", "Tarpon_init_priority", "GrouperAds_init_priority"}) {
    values[key] = int64_t{priority++};
  }
  priority = 0;
  for (const char* key :
       {"Marlin_rewarded_priority", "Tarpon_rewarded_priority", "grouper_rewarded_priority"}) {
    values[key] = int64_t{priority++};
  }
  priority = 0;
  for (const char* key :
       {"marlin_banner_priority", "Tarpon_banner_priority", "grouper_banner_priority"}) {
    values[key] = int64_t{priority++};
  }
}

// "125/200", or "125" where no goal is shown beside the points.
std::string scoreText(const Glance& g) {
  return g.goal >= 0 ? fmt::format("{}/{}", g.points, g.goal) : std::to_string(g.points);
}

// A level starts when the points show, or show again after a level's end: the second build
// reloads its scene under the points still shown.
bool startsLevel(const Glance& seen, const Glance& now) {
  // The end screen must be gone as well: a win that stays on screen starts nothing, but won before
  // and neither won nor lost now, with points shown, is a new level.
  const bool again = (seen.won || seen.lost) && !now.won && !now.lost;
  return now.points >= 0 && (seen.points < 0 || again);
}

}  // namespace

// The cache is shared by the worlds of all days. The story's last argument is true only when out
// is std::cout itself and standard output is a terminal, so a redirected play gets false.
PlaySession::PlaySession(const PlayOptions& options, std::ostream& out, std::ostream& err)
    : options_(options),
      navMeshes_(std::make_shared<engine::NavMeshCache>()),
      err_(err),
      story_(out, options.json, options.quiet, &out == &std::cout && isatty(STDOUT_FILENO) == 1),
      openWorld_(story_) {}

PlaySession::~PlaySession() = default;

// Bad options and an unusable save end here with 2, before a world is built. The save is owned
// here and so outlives each day's world.
int PlaySession::run() {
  autopilot::Profile profile;
  std::unique_ptr<PlaySave> save;
  try {
    profile = profileFor(options_.profile);
    if (playsOpenWorld() && options_.build == "second") {
      throw std::invalid_argument("--open-world: the second build has no open world");
    }
    save = std::make_unique<PlaySave>(options_);
  } catch (const std::exception& e) {
    err_ << "mechshift play: " << e.what() << '\n';
    return 2;
  }
  return play(profile, *save);
}

int PlaySession::play(const autopilot::Profile& profile, const PlaySave& save) {
  const HeldSignals signals;
  story_.tell({"save", save.description(), {{"path", save.path()}, {"kept", save.kept()}}});
  End end = End::Played;
  // A day that ends in any way but Played is the last one; the summary is still told.
  for (int day = 0; day < options_.days && end == End::Played; ++day) {
    try {
      end = playDay(day, profile, save);
    } catch (const std::exception& e) {
      story_.tell({"error", fmt::format("error: {}", e.what()), {{"error", e.what()}}});
      end = End::Failed;
    }
    // Checked after the day's own result, so an interrupt outranks a failure.
    if (signals.pending()) end = End::Interrupted;
  }
  tellSummary();
  if (end == End::Interrupted) return 130;
  return end == End::Failed ? 1 : 0;
}

PlaySession::End PlaySession::playDay(int day, const autopilot::Profile& profile,
                                      const PlaySave& save) {
  engine::WorldConfig config;
  config.modules = engine::linkedModules();
  config.contentDir = options_.contentDir;
  config.build = options_.build;
  // World and pilot get different seeds, and both change with the day: seed 2 on day index 1 gives
  // 3 here and 2 * 7919 + 1 = 15839 for the pilot. The factor keeps the pilots of neighbouring
  // seeds apart for up to 365 days.
  config.seed = options_.seed + static_cast<uint64_t>(day);
  config.storePath = save.path();
  config.navMeshes = navMeshes_;
  engine::World world(std::move(config));
  world.clock().setFrameSeconds(kFrameSeconds);
  deployRemoteConfiguration(world);
  // A kept save follows the real date, so a later run finds that time has passed. A fresh one
  // starts from a fixed date, so that the clock does not make runs differ.
  const int64_t start = save.kept() ? static_cast<int64_t>(std::time(nullptr)) : kFreshClock;
  world.clock().setUniversalTime(start + day * kDaySeconds);
  if (day > 0)
    story_.tell({"day", fmt::format("day {}: a day later", day + 1), {{"day", day + 1}}});
  autopilot::Autopilot pilot(world, profile, options_.seed * 7919 + static_cast<uint64_t>(day));
  pilot.setLevel(options_.level);
  pilot.roam(options_.openWorldMinutes * 60.0);
  // These marks are compared with the new world's own clock and playing time, which start over, so
  // they must start over too.
  resultsToday_ = 0;
  lastProgress_ = 0.0;
  roamedSeen_ = 0.0;
  // Read before the first scene loads, or the coins already in the save would be told as earned
  // today.
  balance_ = world.store().getInt(kBalanceKey, 0);
  world.scenes().load(0);
  const HeldSignals watch;
  std::optional<End> end;
  while (!end) {
    end = watch.pending() ? std::optional(End::Interrupted) : frame(world, pilot);
  }
  // Added only once the day is over, because frame adds the running world's time to this tally
  // itself.
  tally_.gameSeconds += world.clock().time();
  tally_.openWorldSeconds += pilot.openWorld().played();
  // Wait for the save before the world goes, since the next day opens the same path.
  world.store().waitUntilDurable();
  return *end;
}

// Plays one frame and returns how the day ended, or nothing to go on. Actions are decided and
// noted first, then carried out, and the screen is read only after the step.
std::optional<PlaySession::End> PlaySession::frame(engine::World& world,
                                                   autopilot::Autopilot& pilot) {
  const autopilot::Actions actions = pilot.decide();
  std::vector<std::string> taps;
  for (const autopilot::Action& a : actions) {
    if (a.kind == autopilot::Action::Kind::Tap && a.control) {
      const engine::SceneObject* parent = a.control->parent();
      // Names are copied as text before the step and the garbage collection, so telling the taps
      // later does not depend on the controls.
      taps.push_back(fmt::format("{}: {}", parent ? parent->name() : "", a.control->name()));
      if (a.control->name().starts_with("Level")) {
        // Remembered for screens that show no level number; tellMission and where fall back on it.
        pickedLevel_ = autopilot::firstNumber(a.control->name());
      }
    }
  }
  pilot.act(actions);
  world.step();
  world.collectGarbage();
  // Story time runs on across days: 600 seconds on earlier days and 30 today give 630.
  story_.setTime(tally_.gameSeconds + world.clock().time());
  const std::vector<std::string> errors = world.log().takeEngineErrors();
  if (!errors.empty()) {
    // Only the first error is told, and it ends the day before the screen is looked at.
    story_.tell(
        {"error", fmt::format("engine error: {}", errors.front()), {{"error", errors.front()}}});
    return End::Failed;
  }
  // Taps come first because they set lastSource_, which countCoins uses in this same frame; look
  // must run before the test below because it counts the results.
  tellTaps(world, taps);
  look(world);
  countCoins(world);
  if (playsOpenWorld() ? roamed(world, pilot.openWorld()) : resultsToday_ >= options_.levels) {
    return End::Played;
  }
  // Tested last, so a frame that completes the day counts as played even when the time limit has
  // passed too.
  if (stuck(world)) return End::Failed;
  return std::nullopt;
}

void PlaySession::tellTaps(const engine::World& /*world*/, const std::vector<std::string>& taps) {
  for (const std::string& tap : taps) {
    // The last tap decides where coming coins are booked: "Panel: ClaimButton" gives "daily", and
    // a tap on another button sets it back to "levels".
    lastSource_ = tap.ends_with("ClaimButton")   ? "daily"
                  : tap.ends_with("WatchButton") ? "videos"
                                                 : "levels";
    story_.tell({"tap", fmt::format("taps {}", tap), {{"tap", tap}}});
  }
}

void PlaySession::look(engine::World& world) {
  const engine::Scene* scene = world.scenes().activeScene();
  const std::string sceneName = scene ? scene->name() : "";
  // Compared by name, so reloading the same scene is not a new one; startsLevel catches that case
  // from the glances.
  const bool newScene = sceneName != scene_;
  if (newScene) {
    scene_ = sceneName;
    lastProgress_ = world.clock().realTime();
    story_.tell({"scene", fmt::format("scene: {}", sceneName), {{"scene", sceneName}}});
  }
  const Glance now = glanceAt(world);
  // Health and goal are left out on purpose of this test: a robot that only loses health is not
  // getting anywhere.
  if (now.points != seen_.points || now.won != seen_.won || now.lost != seen_.lost) {
    lastProgress_ = world.clock().realTime();
  }
  // Set before elapsed is worked out, so a new level begins at 0:00 and not at the last level's
  // time.
  if (startsLevel(seen_, now)) levelStart_ = world.clock().time();
  const double elapsed = world.clock().time() - levelStart_;
  if (playsOpenWorld()) {
    openWorld_.look(world, newScene, seen_, now, elapsed);
  } else if (now != seen_) {
    tellMission(now, elapsed);
  }
  // Stored last, since startsLevel, tellMission and the open world all need the previous glance.
  seen_ = now;
}

void PlaySession::tellMission(const Glance& now, double elapsed) {
  // A level of 0 or -1 means no number on screen, so the level last tapped stands in.
  const int level = now.level > 0 ? now.level : pickedLevel_;
  if (startsLevel(seen_, now)) {
    const std::string goal = now.goal >= 0 ? fmt::format("goal {}", now.goal) : "no goal shown";
    story_.tell({"level",
                 fmt::format("level {}: {}{}", level, goal, healthText(now)),
                 {{"level", level}, {"goal", now.goal}}});
  } else if (now.points > seen_.points && seen_.points >= 0) {
    // Points going from 25 to 50 are told as +25; kills that land in the same frame make one
    // event.
    const int gained = now.points - seen_.points;
    story_.tell(
        {"points",
         fmt::format("level {}: enemy down +{} · {}{}", level, gained, scoreText(now),
                     healthText(now)),
         {{"level", level}, {"points", now.points}, {"gained", gained}, {"health", now.health}}});
  }
  // Told after the points, so the final kill comes before the win.
  if (now.won && !seen_.won)
    tellResult("won", fmt::format("won in {}", clockTime(elapsed)), level, now, elapsed);
  if (now.lost && !seen_.lost) {
    tellResult("lost", fmt::format("lost after {}", clockTime(elapsed)), level, now, elapsed);
  }
  // Placed after the results, so a win or loss is still told when its screen hides the points.
  if (now.points < 0) return;  // out of play: nothing to show
  story_.progress(fmt::format("[level {}] {}{} · {}", level, scoreText(now), healthText(now),
                              clockTime(elapsed)));
}

void PlaySession::tellResult(const std::string& kind, const std::string& what, int level,
                             const Glance& now, double seconds) {
  // A kind other than "won" counts as lost. Both count towards resultsToday_, so --levels limits
  // the levels finished per day, not those won.
  ++(kind == "won" ? tally_.won : tally_.lost);
  ++resultsToday_;
  story_.tell({kind,
               fmt::format("level {}: {}{}", level, what, healthText(now)),
               {{"level", level}, {"health", now.health}, {"seconds", toMilliseconds(seconds)}}});
}

void PlaySession::countCoins(engine::World& world) {
  const int balance = world.store().getInt(kBalanceKey, 0);
  if (balance == balance_) return;
  const int change = balance - balance_;
  balance_ = balance;
  // A drop is booked as "shop" whatever was tapped. From 100 to 150 after a ClaimButton is +50
  // daily; from 150 to 30 is -120 shop.
  const std::string source = change < 0 ? "shop" : lastSource_;
  tally_.coins[source] += change;
  story_.tell({"coins",
               fmt::format("coins {:+} ({}) · balance {}", change, source, balance),
               {{"change", change}, {"source", source}, {"balance", balance}}});
}

// Home from the open world; the time played there is progress until then.
bool PlaySession::roamed(const engine::World& world, const autopilot::OpenWorld& stint) {
  // Only growing playing time counts here; once it stands still, the way home is under the stuck
  // limit like the missions.
  if (stint.played() > roamedSeen_) {
    roamedSeen_ = stint.played();
    lastProgress_ = world.clock().realTime();
  }
  return stint.stage() == autopilot::OpenWorld::Stage::Done;
}

bool PlaySession::stuck(engine::World& world) {
  // Uses realTime(), the clock lastProgress_ is taken from. The text below says 5 minutes in
  // words, so change it together with kStuckSeconds.
  if (world.clock().realTime() - lastProgress_ < kStuckSeconds) return false;
  story_.tell({"stuck",
               fmt::format("stuck: no progress for 5 minutes {}", where(world)),
               {{"where", where(world)}}});
  return true;
}

std::string PlaySession::where(engine::World& world) const {
  const engine::Scene* scene = world.scenes().activeScene();
  return fmt::format("in scene {}, level {}, {}/{} points", scene ? scene->name() : "none",
                     seen_.level > 0 ? seen_.level : pickedLevel_, seen_.points, seen_.goal);
}

void PlaySession::tellSummary() {
  story_.summary({"summary",
                  fmt::format("levels: {} won, {} lost", tally_.won, tally_.lost),
                  {{"won", tally_.won}, {"lost", tally_.lost}}});
  if (playsOpenWorld()) openWorld_.summary(tally_.openWorldSeconds);
  std::string coins;
  for (const auto& [source, amount] : tally_.coins) {
    // Joins the sources as "50 daily, 120 levels", with the comma only from the second on; the
    // event carries the amounts by source instead.
    coins += fmt::format("{}{} {}", coins.empty() ? "" : ", ", amount, source);
  }
  story_.summary({"coins",
                  fmt::format("coins: {}", coins.empty() ? "none" : coins),
                  {{"coins", tally_.coins}}});
  story_.summary({"time",
                  fmt::format("time played: {}", clockTime(tally_.gameSeconds)),
                  {{"seconds", toMilliseconds(tally_.gameSeconds)}}});
}

}  // namespace mechshift
