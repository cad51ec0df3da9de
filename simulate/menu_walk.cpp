#include "simulate/menu_walk.h"

#include <algorithm>

namespace simulate {

namespace {

// The longest a screen takes to show after a tap: some step a loading bar frame by frame.
constexpr double kScreenSeconds = 8;

void dailyReward(Game& game, const Profile& profile, engine::Random& habits) {
  const Road::Daily& r = game.road().daily;
  Driver& d = game.driver();
  if (!d.shown(r.waiting)) return;
  if (!r.open.empty()) {
    d.pressOrFail(r.open);
    game.awaitShown(r.panel, 1);
  }
  if (habits.value() < profile.claim) {
    d.pressOrFail(r.claim);
    d.press(r.closeClaim);
  }
  d.press(r.close);
}

// Where a purchase asks first, yes; a refusal or the thanks after it is closed.
void buy(Game& game) {
  const Road::Shop& r = game.road().shop;
  Driver& d = game.driver();
  if (!d.press(r.buy) || r.confirm.empty()) return;
  if (d.press(r.confirm)) {
    d.press(r.done);
  } else {
    d.press(r.refused);
  }
}

// Browses to the first character not owned yet and buys it when the habit says so and the
// coins allow; plays the best one owned.
void shop(Game& game, const Profile& profile, engine::Random& habits) {
  const Road::Shop& r = game.road().shop;
  Driver& d = game.driver();
  game.awaitShown(r.next, kScreenSeconds);
  int shown = 0;
  while (shown + 1 < r.characters && game.owns(shown + 1)) {
    d.pressOrFail(r.right);
    ++shown;
  }
  if (shown + 1 < r.characters) {
    d.pressOrFail(r.right);
    ++shown;
    if (habits.value() < profile.buy) buy(game);
    if (!game.owns(shown)) {
      d.pressOrFail(r.left);
      --shown;
    }
  }
  d.pressOrFail(r.next);
}

void pickMode(Game& game) {
  game.awaitShown(game.road().missions, kScreenSeconds);
  game.driver().pressOrFail(game.road().missions);
}

// The level button a player taps: the stored unlocked level's, or the newest that opens.
std::string levelButton(Game& game) {
  const Road& r = game.road();
  if (r.newestOpenOf <= 0) {
    const std::string button = withNumber(r.levelButton, std::max(game.stored(r.keys.unlocked), 1));
    game.awaitShown(button, kScreenSeconds);
    return button;
  }
  game.awaitShown(withNumber(r.levelButton, 1), kScreenSeconds);
  for (int n = r.newestOpenOf; n > 1; --n) {
    const std::string button = withNumber(r.levelButton, n);
    if (game.driver().pressable(button)) return button;
  }
  return withNumber(r.levelButton, 1);
}

void pickLevel(Game& game) {
  const Road& r = game.road();
  game.awaitShown(r.levelPanel, kScreenSeconds);
  game.driver().pressOrFail(levelButton(game));
  game.driver().awaitOrFail([&] { return game.inScene(r.playScene); }, 10, "the gameplay scene");
}

}  // namespace

void walkMenu(Game& game, const Profile& profile, engine::Random& habits) {
  for (const std::string& step : game.road().menu) {
    if (step == "daily") {
      dailyReward(game, profile, habits);
    } else if (step == "play") {
      game.driver().pressOrFail(game.road().play);
    } else if (step == "shop") {
      shop(game, profile, habits);
    } else if (step == "mode") {
      pickMode(game);
    } else {
      pickLevel(game);
    }
  }
}

}  // namespace simulate
