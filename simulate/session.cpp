/*
 * Plays one launch of the game for one player. playLaunch builds a fresh world on the player's
 * store file, prepares the store and the ads, walks to the menu and plays the levels. It then
 * reads the outcome back from the store and the ad service into the player's state and the day's
 * tally. Setup has to come before the first scene loads, and the counts are read while the game
 * still holds its world.
 */
#include "simulate/session.h"

#include <algorithm>

#include "engine/core/modules.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/store.h"
#include "platform/services/ad_network_setup.h"
#include "platform/services/remote_config.h"
#include "simulate/game.h"
#include "simulate/level_play.h"
#include "simulate/menu_walk.h"

namespace simulate {

namespace {

std::unique_ptr<engine::World> launchWorld(const Launch& launch, uint64_t seed) {
  engine::WorldConfig config;
  config.modules = engine::linkedModules();
  config.contentDir = launch.setup.contentDir;
  config.build = launch.setup.road.build;
  config.seed = seed;
  config.storePath = launch.storePath;
  config.content = launch.setup.content;
  config.navMeshes = launch.setup.navMeshes;
  auto world = std::make_unique<engine::World>(std::move(config));
  // The clock and the remote config are set here, before reachMenu loads a scene that could read
  // them.
  world->clock().setFrameSeconds(launch.setup.frameSeconds);
  world->clock().setUniversalTime(launch.universalTime);
  auto& remote = world->service<platform::RemoteConfigService>().setUp;
  for (const auto& entry : launch.setup.road.remote) {
    const auto& key = entry.first;  // clang 14 cannot capture a structured binding
    std::visit([&remote, &key](auto v) { remote.values[key] = v; }, entry.second);
  }
  return world;
}

// Up to the main menu: the consent dialog where it shows, then the splash.
void reachMenu(Game& game) {
  Driver& d = game.driver();
  game.world().scenes().load(0);
  d.frames(1);
  // The result is not checked, as the dialog need not show; the wait for the menu is what tells
  // whether the launch got through.
  d.press(game.road().consent);
  d.awaitOrFail([&] { return game.inScene(game.road().menuScene); }, 10, "the menu");
  d.frames(1);
}

void countAds(engine::World& world, DayTally& day) {
  auto& networks = world.service<platform::SimulatedAdNetworks>();
  for (size_t n = 0; n < kNetworks.size(); ++n) {
    for (size_t f = 0; f < kFormats.size(); ++f) {
      // Added up, because a day can have several launches. The world is new for each, so its
      // counts hold nothing from earlier ones.
      day.adShows[n][f] +=
          networks.countsOf(static_cast<platform::AdNetwork>(n), static_cast<platform::AdFormat>(f))
              .shows;
    }
  }
}

void noteProgress(Game& game, PlayerState& state) {
  const Road& r = game.road();
  // Turns the stored value into a level number. A stored 3 means level 3 where firstUnlocked is 1,
  // and level 4 where it is 0 and the key counts levels done.
  state.level = game.stored(r.keys.unlocked) + 1 - r.keys.firstUnlocked;
  // Levels done count past the last, but the level screen opens no more than it has.
  if (r.newestOpenOf > 0) state.level = std::min(state.level, r.newestOpenOf);
  state.coins = r.ledger.total(game.world().store());
  state.streak = game.stored(r.keys.streak);
  // Counted anew from the store, since state already holds the number from before.
  state.characters = 0;
  for (int c = 0; c < r.shop.characters; ++c) state.characters += game.owns(c) ? 1 : 0;
}

}  // namespace

void playLaunch(const Launch& launch, engine::Random& habits, PlayerState& state, DayTally& day,
                std::vector<Attempt>& attempts) {
  const Profile& profile = launch.profile;
  // Day and session share one number: day 2, session 3 gives 131. Sessions must stay below 64, or
  // they would run into the next day's seeds.
  const uint64_t seed = mixSeed(launch.setup.seed, static_cast<uint64_t>(profile.id),
                                static_cast<uint64_t>(launch.day * 64 + launch.session));
  Game game(launchWorld(launch, seed), launch.setup.road);
  if (launch.openLevel > 0) {
    const Road::Keys& keys = game.road().keys;
    // The inverse of the sum in noteProgress: to open level 4 with firstUnlocked 0, 3 is stored.
    // An openLevel of 0 leaves the player's own progress in place.
    game.world().store().setInt(keys.unlocked, launch.openLevel - 1 + keys.firstUnlocked);
    game.world().store().setInt(keys.level, launch.openLevel - 1 + keys.firstLevel);
  }
  // A generator apart from habits, so the number of draws made for the ads does not shift the
  // player's later choices.
  engine::Random adDraws(seed);
  applyAdFill(game.world(), launch.setup.adFill, adDraws);
  reachMenu(game);
  walkMenu(game, profile, habits);
  // At least one level is played: a mean of 0.4 often gives a count of 0, which is raised to 1.
  playLevels(game, launch, std::max(1, countOf(profile.levelsPerSession, habits)), habits, state,
             day, attempts);
  countAds(game.world(), day);
  noteProgress(game, state);
  game.road().ledger.tally(game.world().store(), state.ledgerRead, day.coins);
  ++day.sessions;
}

}  // namespace simulate
