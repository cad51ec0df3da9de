/*
 * Decides which button, if any, a player would tap on the screen in front of them. Each look first
 * ends whatever belonged to panels now hidden, then asks dialogs, levelEnd, shop and road in that
 * order, and the first to offer a button settles it. The caller must report a tap that was carried
 * out through tapped. That call sets the flags and the repeat count the next look reads, so a
 * button chosen but not tapped is simply chosen again.
 */
#include "autopilot/menus.h"

#include <fmt/format.h>

#include "autopilot/screen.h"
#include "engine/core/object.h"

namespace autopilot {

namespace {

struct Choice {
  const char* panel;
  const char* button;
};

// List order is priority: a pair whose panel is hidden or whose button cannot be tapped is passed
// over for the next one.
engine::SceneObject* first(const Sight& sight, std::initializer_list<Choice> choices) {
  for (const Choice& c : choices) {
    if (engine::SceneObject* b = sight.tappable(c.panel, c.button)) return b;
  }
  return nullptr;
}

// Occasions remembered while their panel is shown.
void forgetHidden(const Sight& sight, Habits& habits, std::initializer_list<const char*> panels) {
  for (const char* panel : panels) {
    if (sight.shown(panel) == nullptr) habits.forget(panel);
  }
}

// Where levelButton starts when no level is set: Level15 first, then down to Level1.
constexpr int kLevelCount = 15;
// Taps of one button in a row after which a person stops trying it.
constexpr int kTriesWithoutAnswer = 3;

// A level button is open when its lock icon is hidden.
bool isOpen(const engine::SceneObject& button) {
  // A button with no Lock object at all counts as open too.
  return shownUnder(button, "Lock") == nullptr;
}

}  // namespace

engine::SceneObject* Menus::choose(const Sight& sight) {
  // This and the two resets below come before the Loading check, so a panel that goes away behind
  // the overlay still ends its visit.
  forgetHidden(sight, habits_,
               {"DailyRewardPanel", "WinScreen", "WatchVideoPanel", "RateUsDialog", "RateUsPanel",
                "CharacterSelection"});
  if (sight.shown("CharacterSelection") == nullptr) browsed_ = false;
  if (sight.shown("WinScreen") == nullptr) videoAsked_ = false;
  // A screen change runs behind the loading overlay: a person waits for it.
  if (sight.shown("Loading") != nullptr) return nullptr;
  // A button found here ends the look even when it is an ignored one: the result is then null, and
  // nothing on the screens behind is tapped in its place.
  if (engine::SceneObject* b = dialogs(sight)) return unlessIgnored(b);
  if (engine::SceneObject* b = levelEnd(sight)) return unlessIgnored(b);
  if (engine::SceneObject* b = shop(sight)) return unlessIgnored(b);
  return unlessIgnored(road(sight));
}

// One button at a time is given up on; tapped replaces it but never clears it.
engine::SceneObject* Menus::unlessIgnored(engine::SceneObject* button) const {
  return button != nullptr && button == ignored_.get() ? nullptr : button;
}

engine::SceneObject* Menus::dialogs(const Sight& sight) {
  if (sight.shown("ConsentDialog") != nullptr) {
    // Consent follows a fixed setting of the profile, not a habit with a chance.
    const bool accept = profile_.acceptConsent;
    return sight.tappable("ConsentDialog", accept ? "AcceptButton" : "DeclineButton");
  }
  if (engine::SceneObject* b = first(sight, {{"ClaimRewardPanel", "CloseButton"}})) return b;
  if (sight.shown("DailyRewardPanel") != nullptr) {
    // A player who wants to claim but finds no tappable ClaimButton falls through to CloseButton.
    const bool claim = habits_.choose("DailyRewardPanel", profile_.claims);
    if (engine::SceneObject* b =
            claim ? sight.tappable("DailyRewardPanel", "ClaimButton") : nullptr) {
      return b;
    }
    return sight.tappable("DailyRewardPanel", "CloseButton");
  }
  for (const char* rating : {"RateUsDialog", "RateUsPanel"}) {
    if (sight.shown(rating) == nullptr) continue;
    const bool rate = habits_.choose(rating, profile_.rates);
    return sight.tappable(rating, rate ? "RateButton" : "LaterButton");
  }
  // Plain notices are acknowledged, unlocking and confirming get a yes, and leaving gets a no, so
  // the session goes on.
  return first(sight, {{"InsufficientCashPanel", "OkButton"},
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

engine::SceneObject* Menus::levelEnd(const Sight& sight) {
  // Must be tested before WatchVideoPanel: winScreen deals with that panel itself, so below this
  // line the panel can only be the offer after a loss.
  if (sight.shown("WinScreen") != nullptr) return winScreen(sight);
  if (sight.shown("WatchVideoPanel") != nullptr) {  // the second build's second life
    const bool watch = habits_.choose("WatchVideoPanel", profile_.watchAfterLoss);
    return sight.tappable("WatchVideoPanel", watch ? "WatchButton" : "NoThanksButton");
  }
  if (engine::SceneObject* b = sight.tappable("LevelCompletePanel", "NextButton")) {
    return goesOn(sight) ? b : sight.tappable("LevelCompletePanel", "HomeButton");
  }
  for (const char* failed : {"FailScreen", "LevelFailedPanel"}) {
    if (sight.shown(failed) == nullptr) continue;
    // Being sent home outweighs the profile's wish to restart.
    const bool again = profile_.restartOnFail && !home_;
    return sight.tappable(failed, again ? "RestartButton" : "HomeButton");
  }
  return nullptr;
}

// The double-reward video once per win screen, by habit; then Next or Home.
engine::SceneObject* Menus::winScreen(const Sight& sight) {
  // The panel opened over the win screen is accepted without asking the habit again. The ignored
  // button is ruled out here, not left to choose, because choose would return null and the player
  // would never get to Next or Home.
  if (engine::SceneObject* watch = sight.tappable("WatchVideoPanel", "WatchButton");
      watch != nullptr && watch != ignored_.get()) {
    return watch;
  }
  // The flag is set in tapped, so the offer stands until the button is really tapped.
  if (!videoAsked_ && habits_.choose("WinScreen", profile_.watchVideos)) {
    if (engine::SceneObject* b = sight.tappable("WinScreen", "WatchVideoButton")) return b;
  }
  return sight.tappable("WinScreen", goesOn(sight) ? "NextButton" : "HomeButton");
}

// With level 4 wanted, a label reading "LEVEL : 3" gives 3 + 1 == 4 and play goes on; a label
// reading 4 sends the player home to pick the level there. A missing label reads as -1 and also
// means home. With no level set, going on is right unless home is asked for.
bool Menus::goesOn(const Sight& sight) const {
  if (home_) return false;
  if (level_ == 0) return true;
  const int played = firstNumber(textOf(sight.shown("LevelNoText")));
  return played > 0 && played + 1 == level_;
}

// The next character when it can be afforded, by habit; else back to one owned, and Next.
engine::SceneObject* Menus::shop(const Sight& sight) {
  const engine::SceneObject* panel = sight.shown("CharacterSelection");
  if (panel == nullptr) return nullptr;
  const bool wantsToBuy = habits_.choose("CharacterSelection", profile_.buys);
  // A missing label reads as -1, so the larger value is the one from the label that is there.
  const int coins = std::max(firstNumber(textOf(shownUnder(*panel, "Earning"))),
                             firstNumber(textOf(shownUnder(*panel, "Coins"))));
  const engine::SceneObject* cash = shownUnder(*panel, "Cash");
  const int price = firstNumber(textOf(cash ? cash : shownUnder(*panel, "Price")));
  const engine::SceneObject* next = shownUnder(*panel, "NextButton");
  // A NextButton that is shown but cannot be tapped also marks a locked character; a missing one
  // does not.
  const bool locked =
      shownUnder(*panel, "Locked") != nullptr || (next != nullptr && !canTap(*next));
  // One step to the right per visit, before anything is bought: browsed_ turns true once the arrow
  // is tapped.
  if (!browsed_ && wantsToBuy) return sight.tappable("CharacterSelection", "RightArrow");
  // The test for price >= 0 matters when neither price nor coins can be read: -1 <= -1 would
  // otherwise pass as affordable.
  if (locked && wantsToBuy && price >= 0 && price <= coins) {
    if (engine::SceneObject* b = sight.tappable("CharacterSelection", "BuyButton")) return b;
  }
  // Repeated on later looks until the character on show is no longer locked.
  if (locked) return sight.tappable("CharacterSelection", "LeftArrow");
  return sight.tappable("CharacterSelection", "NextButton");
}

void Menus::tapped(engine::SceneObject& button) {
  if (button.name() == "RightArrow") browsed_ = true;
  if (button.name() == "WatchVideoButton") videoAsked_ = true;
  if (button.name() == "DailyRewardButton" || button.name() == "ClaimButton") dailyLooked_ = true;
  // Three taps in a row on one button count 1, 2, 3 and it is given up on; a tap on another button
  // in between starts again at 1.
  sameTaps_ = &button == lastTapped_.get() ? sameTaps_ + 1 : 1;
  lastTapped_ = button;
  if (sameTaps_ >= kTriesWithoutAnswer) ignored_ = button;
}

engine::SceneObject* Menus::road(const Sight& sight) {
  // The second build opens its daily reward only when asked: a look once a session.
  if (!dailyLooked_ && profile_.claims > 0.0 && sight.shown("DailyRewardPanel") == nullptr) {
    if (engine::SceneObject* b = sight.tappable("MainMenu", "DailyRewardButton")) return b;
  }
  // The screen nearest to a level is tried first, the main menu last.
  if (engine::SceneObject* b = levelButton(sight)) return b;
  return first(sight, {{"ModeSelection", "MissionButton"}, {"MainMenu", "PlayButton"}});
}

engine::SceneObject* Menus::levelButton(const Sight& sight) const {
  const engine::SceneObject* levels = sight.shown("Levels");
  if (levels == nullptr || sight.shown("LevelSelection") == nullptr) return nullptr;
  // With a level set, say 7, the loop looks at Level7 alone and the return at its end gives null
  // if that one is locked. With 0 it runs down from the top to the first open level.
  for (int n = level_ > 0 ? level_ : kLevelCount; n >= 1; --n) {
    engine::SceneObject* b = shownUnder(*levels, fmt::format("Level{}", n));
    if (b != nullptr && canTap(*b) && isOpen(*b)) return b;
    if (level_ > 0) return nullptr;
  }
  return nullptr;
}

}  // namespace autopilot
