/*
 * Exercises the small front end components in a MenuWorld: the sound player, controls that a
 * stored flag switches off, a dialog shown on every nth opening, and links. Tests trigger them as
 * the game would, by stepping frames, activating panels or raising pointer clicks. They then read
 * the effects from the world's services, such as play counts, stored values and opened addresses.
 * Some reactions come inside the call and others on the next step, so the steps between action and
 * check matter.
 */
#include <gtest/gtest.h>

#include "engine/store/store.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text_label.h"
#include "frontend/cross_promotion_handler.h"
#include "frontend/link_text.h"
#include "frontend/loading_script.h"
#include "frontend/on_enable_disable_button.h"
#include "frontend/on_enable_disable_dialogues.h"
#include "frontend/on_enable_disable_event_handler.h"
#include "shared/audio_handler.h"
#include "tests/frontend/menu_world.h"

namespace frontend {
namespace {

using engine::SceneObject;

struct Interface : testing::Test, gametest::MenuWorld {
  std::vector<std::string> urls() { return world.app().openedUrls(); }
};

TEST_F(Interface, SoundPlayerPlaysEachClipOverTheOthers) {
  // The sound player registers once it starts, and that takes a step; before it, instance would
  // find none.
  world.step();
  auto* sounds = world.instance<shared::AudioScript>();
  ASSERT_NE(sounds, nullptr);
  sounds->PlayClickSound();
  sounds->PlayClickSound();
  sounds->PlayPlayButtonClickSound();
  sounds->PlaySettingsClickSound();
  sounds->PlayStarSound();
  EXPECT_EQ(plays("click"), 2u);
  EXPECT_EQ(plays("play"), 1u);
  EXPECT_EQ(plays("arrow"), 1u);
  EXPECT_EQ(plays("star"), 1u);

  // A later player takes over; without any, the panels' sounds are skipped.
  auto& later = world.createObject("LaterSounds").add<shared::AudioScript>();
  EXPECT_EQ(world.instance<shared::AudioScript>(), &later);
  world.destroy(later.sceneObject());
  shared::clickSound(world);
  // The count stays 2. The first player is still in the world, but destroying the later one
  // doesn't hand the role back to it.
  EXPECT_EQ(plays("click"), 2u);
}

// Both components watch the same key and look at it during a step, so a stored change shows one
// frame later. They only switch off: setting the key back to 0 restores nothing.
TEST_F(Interface, StoredFlagSwitchesControlsOffForGood) {
  SceneObject& unlock = world.createObject("UnlockButton");
  auto& button = unlock.add<engine::Button>();
  unlock.add<OnEnableDisableButton>().prefVariable = "unlockleveladd";
  SceneObject& offer = world.createObject("OfferDialog");
  offer.add<OnEnableDisableDialogues>().prefVariable = "unlockleveladd";
  gametest::steps(world, 2);
  EXPECT_TRUE(button.interactable);  // an absent key reads 0
  EXPECT_TRUE(offer.activeSelf());

  world.store().setInt("unlockleveladd", 1);
  world.step();
  EXPECT_FALSE(button.interactable);
  EXPECT_FALSE(offer.activeSelf());
  world.store().setInt("unlockleveladd", 0);
  // The dialog is opened by hand because its component doesn't reopen it; with the flag at 0 it
  // then stays open.
  offer.setActive(true);
  world.step();
  EXPECT_FALSE(button.interactable);  // never made interactive again
  EXPECT_TRUE(offer.activeSelf());
}

// With a counter of 3 the dialog shows at openings 3 and 6. Panel A gets the odd openings and B
// the even ones, so separate counts would have shown it at 5, A's third, instead of 3.
TEST_F(Interface, DialogShowsOnEveryNthOpeningCountedOverAllHandlers) {
  const struct {
    int counter;
    std::vector<bool> shown;  // after each of six openings, alternating two panels
  } cases[] = {
      {3, {false, false, true, false, false, true}},
      {0, {false, false, false, false, false, false}},
      {-1, {true, true, true, true, true, true}},
  };
  for (const auto& c : cases) {
    // The opening count lives in the world's statics, so a new world starts each row from zero.
    engine::World fresh(gametest::menuConfig());
    SceneObject& dialogue = fresh.createObject("Dialogue");
    SceneObject* panels[2] = {&fresh.createObject("A"), &fresh.createObject("B")};
    for (SceneObject* panel : panels) {
      // Deactivated before the handler is added, so that creating the panel doesn't count as an
      // opening.
      panel->setActive(false);
      auto& handler = panel->add<OnEnableDisableEventHandler>();
      handler.counter = c.counter;
      handler.dialogue = &dialogue;
    }
    for (size_t opening = 0; opening < c.shown.size(); ++opening) {
      // Closed before each opening, so the check sees what this opening did and not an earlier
      // one.
      dialogue.setActive(false);
      panels[opening % 2]->setActive(true);
      EXPECT_EQ(dialogue.activeSelf(), c.shown[opening]) << c.counter << " at " << opening + 1;
      panels[opening % 2]->setActive(false);
    }
    // Openings are counted even in the rows where the counter is 0 or -1.
    EXPECT_EQ(fresh.statics<OnEnableDisableEventHandler::Statics>().dialogueShowCounter, 6);
  }
}

TEST_F(Interface, LinksOpenTheirAddresses) {
  // The privacy link takes its address from the ad service, while the other text link opens the
  // text of its own label.
  ads.privacyPolicyURL = "https://example.org/privacy";
  SceneObject& privacy = world.createObject("Privacy");
  privacy.add<LinkText>().isPrivacyPolicy = true;
  SceneObject& site = world.createObject("Site");
  site.add<engine::TextLabel>().text = "https://example.org/site";
  site.add<LinkText>();
  SceneObject& promo = world.createObject("Promo");
  auto& promoButton = promo.add<engine::Button>();
  promo.add<CrossPromotionHandler>().playstoreLink = "https://store.example.org/other";
  // Without this step the menu's sound player would not have started, and the click counted below
  // would be silent.
  world.step();

  world.raisePointer(privacy, engine::World::PointerEvent::Click);
  world.raisePointer(site, engine::World::PointerEvent::Click);
  promoButton.click();
  world.createObject("Loader").add<LoadingScript>().OperURL("https://example.org/more");
  EXPECT_EQ(urls(), (std::vector<std::string>{
                        "https://example.org/privacy", "https://example.org/site",
                        "https://store.example.org/other", "https://example.org/more"}));
  EXPECT_EQ(plays("click"), 1u);  // the link button clicks; the texts do not

  // With a gameplay sound manager, the cross-promotion button clicks through it.
  SceneObject& audio = world.createObject("Audio");
  auto& handler = audio.add<shared::AudioHandler>();
  handler.clickSource = &audio.add<engine::AudioSource>();
  // A clip other than the menu player's click sound, so the play count tells which of the two was
  // used.
  handler.normalClick = &world.assets().get<engine::AudioClip>("star");
  promoButton.click();
  EXPECT_EQ(plays("star"), 1u);
}

}  // namespace
}  // namespace frontend
