#include "autopilot/menus.h"

#include <fmt/format.h>

#include "autopilot/screen.h"
#include "engine/core/world.h"

namespace autopilot {

namespace {

struct Choice {
  const char* panel;
  const char* button;
};

engine::SceneObject* first(const engine::World& world, std::initializer_list<Choice> choices) {
  for (const Choice& c : choices) {
    if (engine::SceneObject* b = tappable(world, c.panel, c.button)) return b;
  }
  return nullptr;
}

// Occasions remembered while their panel is shown.
void forgetHidden(const engine::World& world, Habits& habits,
                  std::initializer_list<const char*> panels) {
  for (const char* panel : panels) {
    if (shown(world, panel) == nullptr) habits.forget(panel);
  }
}

constexpr int kLevelCount = 15;
// Taps of one button in a row after which a person stops trying it.
constexpr int kTriesWithoutAnswer = 3;

// A level button is open when its lock icon is hidden.
bool isOpen(const engine::SceneObject& button) {
  return shownUnder(button, "Lock") == nullptr;
}

}  // namespace

engine::SceneObject* Menus::choose(const engine::World& world) {
  forgetHidden(world, habits_,
               {"DailyRewardPanel", "WinScreen", "WatchVideoPanel", "RateUsDialog", "RateUsPanel",
                "CharacterSelection"});
  if (shown(world, "CharacterSelection") == nullptr) browsed_ = false;
  if (shown(world, "WinScreen") == nullptr) videoAsked_ = false;
  // A screen change runs behind the loading overlay: a person waits for it.
  if (shown(world, "Loading") != nullptr) return nullptr;
  if (engine::SceneObject* b = dialogs(world)) return unlessIgnored(b);
  if (engine::SceneObject* b = levelEnd(world)) return unlessIgnored(b);
  if (engine::SceneObject* b = shop(world)) return unlessIgnored(b);
  return unlessIgnored(road(world));
}

engine::SceneObject* Menus::unlessIgnored(engine::SceneObject* button) const {
  return button != nullptr && button == ignored_.get() ? nullptr : button;
}

engine::SceneObject* Menus::dialogs(const engine::World& world) {
  if (shown(world, "ConsentDialog") != nullptr) {
    const bool accept = profile_.acceptConsent;
    return tappable(world, "ConsentDialog", accept ? "AcceptButton" : "DeclineButton");
  }
  if (engine::SceneObject* b = first(world, {{"ClaimRewardPanel", "CloseButton"}})) return b;
  if (shown(world, "DailyRewardPanel") != nullptr) {
    const bool claim = habits_.choose("DailyRewardPanel", profile_.claims);
    if (engine::SceneObject* b =
            claim ? tappable(world, "DailyRewardPanel", "ClaimButton") : nullptr) {
      return b;
    }
    return tappable(world, "DailyRewardPanel", "CloseButton");
  }
  for (const char* rating : {"RateUsDialog", "RateUsPanel"}) {
    if (shown(world, rating) == nullptr) continue;
    const bool rate = habits_.choose(rating, profile_.rates);
    return tappable(world, rating, rate ? "RateButton" : "LaterButton");
  }
  return first(world, {{"InsufficientCashPanel", "OkButton"},
                       {"LockLevelPanel", "OkButton"},
                       {"NotEnoughCoins", "OkButton"},
                       {"CongratsPanel", "OkButton"},
                       {"UnlockPanel", "YesButton"},
                       {"ConfirmPanel", "YesButton"},
                       {"ExitDialogue", "NoButton"},
                       {"ExitPanel", "NoButton"},
                       {"PrivacyDialog", "CloseButton"},
                       {"PauseScreen", "ResumeButton"},
                       {"PausePanel", "ResumeButton"},
                       {"ObjectivePanel", "OkButton"}});
}

engine::SceneObject* Menus::levelEnd(const engine::World& world) {
  if (shown(world, "WinScreen") != nullptr) return winScreen(world);
  if (shown(world, "WatchVideoPanel") != nullptr) {  // the second build's second life
    const bool watch = habits_.choose("WatchVideoPanel", profile_.watchVideos);
    return tappable(world, "WatchVideoPanel", watch ? "WatchButton" : "NoThanksButton");
  }
  if (engine::SceneObject* b = tappable(world, "LevelCompletePanel", "NextButton")) {
    return goesOn(world) ? b : tappable(world, "LevelCompletePanel", "HomeButton");
  }
  for (const char* failed : {"FailScreen", "LevelFailedPanel"}) {
    if (shown(world, failed) == nullptr) continue;
    return tappable(world, failed, profile_.restartOnFail ? "RestartButton" : "HomeButton");
  }
  return nullptr;
}

// The double-reward video once per win screen, by habit; then Next or Home.
engine::SceneObject* Menus::winScreen(const engine::World& world) {
  if (engine::SceneObject* watch = tappable(world, "WatchVideoPanel", "WatchButton");
      watch != nullptr && watch != ignored_.get()) {
    return watch;
  }
  if (!videoAsked_ && habits_.choose("WinScreen", profile_.watchVideos)) {
    if (engine::SceneObject* b = tappable(world, "WinScreen", "WatchVideoButton")) return b;
  }
  return tappable(world, "WinScreen", goesOn(world) ? "NextButton" : "HomeButton");
}

bool Menus::goesOn(const engine::World& world) const {
  if (level_ == 0) return true;
  const int played = firstNumber(textOf(shown(world, "LevelNoText")));
  return played > 0 && played + 1 == level_;
}

// The next character when it can be afforded, by habit; else back to one owned, and Next.
engine::SceneObject* Menus::shop(const engine::World& world) {
  const engine::SceneObject* panel = shown(world, "CharacterSelection");
  if (panel == nullptr) return nullptr;
  const bool wantsToBuy = habits_.choose("CharacterSelection", profile_.buys);
  const int coins = std::max(firstNumber(textOf(shownUnder(*panel, "Earning"))),
                             firstNumber(textOf(shownUnder(*panel, "Coins"))));
  const engine::SceneObject* cash = shownUnder(*panel, "Cash");
  const int price = firstNumber(textOf(cash ? cash : shownUnder(*panel, "Price")));
  const engine::SceneObject* next = shownUnder(*panel, "NextButton");
  const bool locked =
      shownUnder(*panel, "Locked") != nullptr || (next != nullptr && !canTap(*next));
  if (!browsed_ && wantsToBuy) return tappable(world, "CharacterSelection", "RightArrow");
  if (locked && wantsToBuy && price >= 0 && price <= coins) {
    if (engine::SceneObject* b = tappable(world, "CharacterSelection", "BuyButton")) return b;
  }
  if (locked) return tappable(world, "CharacterSelection", "LeftArrow");
  return tappable(world, "CharacterSelection", "NextButton");
}

void Menus::tapped(engine::SceneObject& button) {
  if (button.name() == "RightArrow") browsed_ = true;
  if (button.name() == "WatchVideoButton") videoAsked_ = true;
  if (button.name() == "DailyRewardButton" || button.name() == "ClaimButton") dailyLooked_ = true;
  sameTaps_ = &button == lastTapped_.get() ? sameTaps_ + 1 : 1;
  lastTapped_ = button;
  if (sameTaps_ >= kTriesWithoutAnswer) ignored_ = button;
}

engine::SceneObject* Menus::road(const engine::World& world) {
  // The second build opens its daily reward only when asked: a look once a session.
  if (!dailyLooked_ && profile_.claims > 0.0 && shown(world, "DailyRewardPanel") == nullptr) {
    if (engine::SceneObject* b = tappable(world, "MainMenu", "DailyRewardButton")) return b;
  }
  if (engine::SceneObject* b = levelButton(world)) return b;
  return first(world, {{"ModeSelection", "MissionButton"}, {"MainMenu", "PlayButton"}});
}

engine::SceneObject* Menus::levelButton(const engine::World& world) const {
  const engine::SceneObject* levels = shown(world, "Levels");
  if (levels == nullptr || shown(world, "LevelSelection") == nullptr) return nullptr;
  for (int n = level_ > 0 ? level_ : kLevelCount; n >= 1; --n) {
    engine::SceneObject* b = shownUnder(*levels, fmt::format("Level{}", n));
    if (b != nullptr && canTap(*b) && isOpen(*b)) return b;
    if (level_ > 0) return nullptr;
  }
  return nullptr;
}

}  // namespace autopilot
