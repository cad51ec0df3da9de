/*
 * Exercises the character selection panel in a test world: opening, browsing, buying, moving on
 * and the camera glide, then the skin a player object wears. The fixture builds the panel inactive
 * and wires the script by hand, so a test can fill the store before open() wakes the script and
 * runs one frame. The tests then call the button methods directly and read back widgets, store
 * keys and the character index. That index lives in the world's statics, not in the component,
 * which is how the choice reaches MaterialChanger in the last test.
 */
#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/core/math.h"
#include "engine/store/store.h"
#include "engine/widgets/particle_effect.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "frontend/character_selection_script.h"
#include "frontend/material_changer.h"
#include "tests/frontend/menu_world.h"

namespace frontend {
namespace {

using engine::SceneObject;
using engine::Slider;

struct Stats {
  int health, power, defense, price;
};

// The shop panel with three characters: 0 free, 1 for 500 coins, 2 for 900.
struct Shop : testing::Test, gametest::MenuWorld {
  // The references are initialised in the order they are declared: the canvas has to exist before
  // the panels that hang under it.
  engine::PersistentStore& store = world.store();
  SceneObject& canvas = world.createObject("Canvas");
  SceneObject& shopPanel = panel("CharacterSelection", false, &canvas);
  SceneObject& next = panel("ModeSelection", false, &canvas);
  SceneObject& loading = panel("Loading", false, &canvas);
  SceneObject& cameraObject = world.createObject("Camera");
  SceneObject& viewPoint = world.createObject("ViewPoint");
  characterSelectionScript* shop = nullptr;
  std::vector<engine::ParticleEffect*> sparks;

  Shop() {
    cameraObject.setTag(engine::Camera::kMainTag);
    cameraObject.add<engine::Camera>();
    viewPoint.setPosition({0, 2, 10});
    viewPoint.setRotation(engine::quatFromEuler({0, 90, 0}));
    shop = &shopPanel.add<characterSelectionScript>();  // wakes when the panel first shows
    // The panel is still inactive here, so the script finds these fields set when it wakes.
    wire(*shop);
  }

  void wire(characterSelectionScript& s) {
    s.characterCameraPoint = &viewPoint;
    s.nextPanel = &next;
    s.loadingPanel = &loading;
    s.timeToLoad = 1.0f;
    for (const char* name :
         {"Price", "Locked", "InsufficientCash", "Unlock", "Buy", "Left", "Right"}) {
      panel(name, true, &shopPanel);
    }
    s.price = shopPanel.findChild("Price");
    s.lockedImage = shopPanel.findChild("Locked");
    s.insufficientCashPanel = shopPanel.findChild("InsufficientCash");
    s.unlockPanel = shopPanel.findChild("Unlock");
    s.buyButton = shopPanel.findChild("Buy");
    s.leftArrow = shopPanel.findChild("Left");
    s.rightArrow = shopPanel.findChild("Right");
    s.insufficientCashPanel->setActive(false);
    s.unlockPanel->setActive(false);
    const Stats stats[] = {{60, 40, 50, 0}, {80, 70, 40, 500}, {100, 90, 80, 900}};
    for (const Stats& st : stats) {
      // The name is built before the model joins the list, so the size gives Robot0, Robot1 and
      // Robot2.
      SceneObject& model = panel(("Robot" + std::to_string(s.characters.size())).c_str(), true);
      auto& info = model.add<characterInfo>();
      info.health = st.health;
      info.power = st.power;
      info.defense = st.defense;
      info.price = st.price;
      sparks.push_back(&model.add<engine::ParticleEffect>());
      info.particles = sparks.back();
      s.characters.emplace_back(&model);
    }
    for (auto* bar : {&s.healthBar, &s.powerBar, &s.defenseBar, &s.loadingBar}) {
      Slider& slider = gametest::addTo<Slider>(world, "Bar", &shopPanel);
      slider.setMax(100);
      *bar = &slider;
    }
    s.Earning = &gametest::addTo<engine::TextLabel>(world, "Earning", &shopPanel);
    s.Cash = &gametest::addTo<engine::TextLabel>(world, "Cash", &shopPanel);
    s.Cash->text = "scene text";
    s.loadingPercentageText = &gametest::addTo<engine::TextLabel>(world, "Percent", &loading);
  }

  void open() {
    shopPanel.setActive(true);
    world.step();
  }
  std::vector<bool> modelsShown() {
    std::vector<bool> shown;
    for (const auto& model : shop->characters) shown.push_back(model->activeSelf());
    return shown;
  }
  bool shown(const engine::Ref<SceneObject>& o) { return o->activeSelf(); }
  int index() { return world.statics<characterSelectionScript::Statics>().characterIndex; }
};

TEST_F(Shop, OpeningOnAFreshStoreShowsTheFreeCharacter) {
  // A leftover index of 2 shows that opening takes the selection from the store and does not keep
  // the old value.
  world.statics<characterSelectionScript::Statics>().characterIndex = 2;
  open();
  EXPECT_EQ(index(), 0);
  EXPECT_EQ(store.getInt("character0"), 1);
  // The selected character is stored as its index plus one: character 0 as 1, and character 2 as 3
  // further down.
  EXPECT_EQ(store.getInt("Selectedcharacter"), 1);
  EXPECT_EQ(modelsShown(), (std::vector<bool>{true, false, false}));
  EXPECT_FALSE(shown(shop->leftArrow));
  EXPECT_TRUE(shown(shop->rightArrow));
  EXPECT_FALSE(shown(shop->buyButton));
  EXPECT_FALSE(shown(shop->price));
  EXPECT_FALSE(shown(shop->lockedImage));
  EXPECT_EQ(shop->Cash->text, "scene text");  // set only by browsing
  EXPECT_EQ(sparks[0]->playCount, 1);
  EXPECT_EQ(shop->mainCamera.get(), cameraObject.find<engine::Camera>());
  gametest::advance(world, 0.5);
  EXPECT_EQ(shop->healthBar->value(), 60.0f);
  EXPECT_EQ(shop->powerBar->value(), 40.0f);
  EXPECT_EQ(shop->defenseBar->value(), 50.0f);
  EXPECT_EQ(shop->Earning->text, "0$");
}

TEST_F(Shop, ArrowsStopAtTheEndsOfTheRow) {
  open();
  shop->RightButtonFun();
  EXPECT_EQ(index(), 1);
  EXPECT_EQ(shop->Cash->text, " BUY IN 500 $ ");
  EXPECT_TRUE(shown(shop->buyButton) && shown(shop->price) && shown(shop->lockedImage));
  EXPECT_TRUE(shown(shop->leftArrow) && shown(shop->rightArrow));
  shop->RightButtonFun();
  EXPECT_EQ(index(), 2);
  EXPECT_FALSE(shown(shop->rightArrow));
  // The hidden arrow's method is called all the same; at index 2 it must not move past the last
  // character.
  shop->RightButtonFun();
  EXPECT_EQ(index(), 2);
  EXPECT_EQ(modelsShown(), (std::vector<bool>{false, false, true}));
  shop->LeftButtonFun();
  shop->LeftButtonFun();
  EXPECT_EQ(index(), 0);
  EXPECT_FALSE(shown(shop->leftArrow));
  EXPECT_TRUE(shown(shop->rightArrow));
  // Three presses to the right and two to the left: the press at the end of the row sounds too,
  // although it moves nothing.
  EXPECT_EQ(plays("arrow"), 5u);
}

TEST_F(Shop, BuyingAtThePriceAndOneCoinShort) {
  // The price is 500: a balance of 500 leaves 0, 499 is refused and stays, 1200 leaves 700.
  const struct {
    int balance;
    bool bought;
    int left;
  } cases[] = {{500, true, 0}, {499, false, 499}, {1200, true, 700}};
  for (const auto& c : cases) {
    store.clear();
    store.setInt("TotalEarning", c.balance);
    // Closing and opening again makes the shop start from the cleared store, so one press to the
    // right reaches character 1 each time.
    shopPanel.setActive(false);
    open();
    shop->RightButtonFun();
    shop->BuyButton();
    EXPECT_EQ(store.getInt("character1"), c.bought ? 1 : 0) << c.balance;
    EXPECT_EQ(store.getInt("TotalEarning"), c.left) << c.balance;
    EXPECT_EQ(shown(shop->insufficientCashPanel), !c.bought) << c.balance;
    EXPECT_EQ(shown(shop->buyButton), !c.bought) << c.balance;
    shop->OK();
    EXPECT_FALSE(shown(shop->insufficientCashPanel));
  }
  // An owned character is not sold again.
  shop->BuyButton();
  EXPECT_TRUE(shown(shop->insufficientCashPanel));
  // 700 would pay the price of 500 again, so it is ownership that stops this sale, not the
  // balance.
  EXPECT_EQ(store.getInt("TotalEarning"), 700);
  world.step();
  EXPECT_EQ(shop->Earning->text, "700$");
}

TEST_F(Shop, NextGoesOnWithAnOwnedCharacterOrOffersToBuy) {
  // Enough for character 2 at 900, which leaves the 100 checked below.
  store.setInt("TotalEarning", 1000);
  open();
  shop->RightButtonFun();
  shop->Next();  // character 1 is not owned: the buy dialog only
  EXPECT_TRUE(shown(shop->unlockPanel));
  EXPECT_FALSE(loading.activeSelf());
  shop->NO();
  EXPECT_FALSE(shown(shop->unlockPanel));
  shop->RightButtonFun();
  shop->Next();
  shop->Yes();  // buys character 2 and stays
  EXPECT_EQ(store.getInt("character2"), 1);
  EXPECT_EQ(store.getInt("TotalEarning"), 100);
  EXPECT_FALSE(shown(shop->unlockPanel));
  EXPECT_FALSE(shown(shop->buyButton) || shown(shop->price) || shown(shop->lockedImage));

  // Character 2 is owned now, so this press goes on; the play sound counted once shows that the
  // two presses on unowned characters made none.
  shop->Next();
  EXPECT_EQ(store.getInt("Selectedcharacter"), 3);
  EXPECT_EQ(modelsShown(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(plays("play"), 1u);
  gametest::advance(world, 1.05);
  EXPECT_TRUE(next.activeSelf());
  EXPECT_FALSE(shopPanel.activeSelf());
  EXPECT_EQ(shop->loadingPercentageText->text, " 100 %");
  EXPECT_EQ(index(), 2);  // for the skin in play
}

TEST_F(Shop, CameraGlidesToTheViewingPoint) {
  open();
  world.clock().setFrameSeconds(0.5);  // 0.5 x 5, clamped to 1: all the way
  // Taken before the step, which also turns the camera: the expected offset uses the facing the
  // camera had when the frame began.
  const glm::vec3 forward = cameraObject.forward();
  world.step();
  const glm::vec3 expected = viewPoint.position() - forward * 0.4f;
  EXPECT_NEAR(glm::distance(cameraObject.position(), expected), 0.0f, 1e-4f);
  // A quaternion and its negative describe the same rotation, so the sign of the dot product is
  // dropped.
  EXPECT_NEAR(std::abs(glm::dot(cameraObject.rotation(), viewPoint.rotation())), 1.0f, 1e-5f);
}

TEST(SkinInPlay, ChosenCharactersSkinIsWorn) {
  engine::Material plain, red, blue;
  const struct {
    int chosen;
    std::vector<engine::Asset<engine::Material>> worn;
  } cases[] = {
      {1, {&red, &blue}},
      {2, {&plain}},  // a skin without materials leaves the model as it is
      {7, {&plain}},  // so does a character without a skin
  };
  for (const auto& c : cases) {
    // A new world for each case, so neither the index nor the worn materials carry over.
    engine::World world(gametest::gameConfig());
    world.statics<characterSelectionScript::Statics>().characterIndex = c.chosen;
    SceneObject& player = world.createObject("Player");
    auto& renderer = player.add<engine::Renderer>();
    renderer.materials = {&plain};
    auto& changer = player.add<MaterialChanger>();
    // Skins 0 and 2 stay empty and 7 lies past the end; only skin 1 replaces the single plain
    // material, with two.
    changer.mats.resize(3);
    changer.mats[1].mats = {&red, &blue};
    world.step();
    EXPECT_EQ(renderer.materials, c.worn) << c.chosen;
  }
}

}  // namespace
}  // namespace frontend
