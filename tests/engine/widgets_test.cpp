/*
 * Checks that widget components keep their values in range and that buttons pass clicks on to
 * their listeners. Values reach the components in three ways: through setters, through raw field
 * writes followed by restoreInvariants, and through the keys of a scene file, and each way has to
 * end in the same limits. The button tests count calls in listeners while listeners come and go
 * and while the button or the group above it is switched off. Tables of cases often share one
 * object, so the state left by a row carries over to the next.
 */
#include <cmath>
#include <fstream>
#include <limits>
#include <numeric>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/widgets/button.h"
#include "engine/widgets/fill_image.h"
#include "engine/widgets/panels.h"
#include "engine/widgets/slider.h"

namespace engine {

// A listener target for scene event lists: a component with a bound operation.
class ClickCounter final : public Component {
  MECHSHIFT_TYPE(ClickCounter);

 public:
  int clicks = 0;
  void Count() { ++clicks; }
};

// The strings bound here are the names that lookups use. A scene listener below calls "Count" by
// that string, so renaming it here alone would cut the listener off.
void ClickCounter::reflect(Reflect<ClickCounter>& r) {
  r.field("clicks", &ClickCounter::clicks).op("Count", &ClickCounter::Count);
}

namespace {

// NaN compares false with both bounds, so a plain clamp would let it through. The tables expect it
// to land on the lower bound instead.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(WidgetFillImage, FillStaysWithinZeroAndOne) {
  const struct {
    float set, expected;
  } cases[] = {{0.25f, 0.25f}, {0, 0},    {1, 1},    {-0.5f, 0},
               {1.5f, 1},      {kNaN, 0}, {kInf, 1}, {-kInf, 0}};
  World world;
  auto& image = world.createObject("Bar").add<FillImage>();
  for (const auto& c : cases) {
    image.setFill(c.set);
    EXPECT_EQ(image.fill(), c.expected) << c.set;
  }
  // Scene files and scripts go through the same setter.
  typeOf<FillImage>().findProperty("fill")->set(&image, Value::of(3.0));
  // The value 3.0 is written through the reflected property, and reading 1 shows that the write
  // was clamped.
  EXPECT_EQ(image.fill(), 1.0f);
}

// Halves round away from zero, so -2.5 becomes -3. A value that rounds past the range still ends
// inside it: 12.7 would be 13 and reads 10. When the bounds are crossed, as with 5 and 1, the
// lower bound wins over both the value and the upper bound.
TEST(WidgetSlider, ValueIsClampedAndRoundedWhenWholeNumbers) {
  const struct {
    float min, max;
    bool whole;
    float set, expected;
  } cases[] = {
      {0, 1, false, 0.4f, 0.4f}, {0, 1, false, -1, 0},   {0, 1, false, 2, 1},
      {0, 10, true, 3.4f, 3},    {0, 10, true, 3.6f, 4}, {0, 10, true, 12.7f, 10},
      {-5, 5, true, -2.5f, -3},  {2, 8, false, kNaN, 2}, {5, 1, false, 3, 5},
  };
  World world;
  auto& slider = world.createObject("Slider").add<Slider>();
  for (const auto& c : cases) {
    slider.setMin(c.min);
    slider.setMax(c.max);
    slider.setWholeNumbers(c.whole);
    // The value is set last because the bounds and the rounding flag act on it at once; earlier,
    // it would be judged by the previous row's settings.
    slider.setValue(c.set);
    EXPECT_EQ(slider.value(), c.expected) << c.min << ".." << c.max << " set " << c.set;
  }
}

TEST(WidgetSlider, MovingABoundOrAskingForWholeNumbersReclampsTheValue) {
  World world;
  auto& slider = world.createObject("Slider").add<Slider>();
  slider.setMax(100);
  slider.setValue(60);
  slider.setMax(50);
  EXPECT_EQ(slider.value(), 50);
  // The range is now crossed, 55 to 50, and the value follows the lower bound up.
  slider.setMin(55);
  EXPECT_EQ(slider.value(), 55);
  // The range stays crossed until setMin(0) makes it 0 to 10; only then can 2.6 be stored as
  // given.
  slider.setMax(10);
  slider.setMin(0);
  slider.setValue(2.6f);
  slider.setWholeNumbers(true);
  EXPECT_EQ(slider.value(), 3);
}

// Fields written one by one from outside (a scene's keys, a script's sets), in every
// order, then the component's invariants restored: the same result whatever the order.
TEST(WidgetInvariants, HoldWhateverOrderTheFieldsAreWrittenIn) {
  const struct {
    const TypeInfo& type;
    std::vector<std::pair<const char*, Value>> writes;
    const char* checked;
    double expected;
  } cases[] = {
      {typeOf<Slider>(),
       {{"value", Value::of(2.6)}, {"wholeNumbers", Value::of(true)}, {"max", Value::of(5)}},
       "value",
       3},
      {typeOf<Slider>(), {{"value", Value::of(8)}, {"max", Value::of(5)}}, "value", 5},
      {typeOf<Slider>(),
       {{"value", Value::of(2)}, {"min", Value::of(4)}, {"max", Value::of(9)}},
       "value",
       4},
      {typeOf<AudioSource>(), {{"volume", Value::of(2)}}, "volume", 1},
      {typeOf<AudioSource>(), {{"volume", Value::of(-0.5)}}, "volume", 0},
      {typeOf<GroupFader>(), {{"alpha", Value::of(1.5)}}, "alpha", 1},
  };
  for (const auto& c : cases) {
    std::vector<size_t> order(c.writes.size());
    // next_permutation visits all orders only when it starts from the sorted one, which iota
    // provides. Three writes give six rounds, each in a world of its own.
    std::iota(order.begin(), order.end(), 0);
    do {
      World world;
      auto& object = world.createObject("Widget");
      auto component = c.type.createComponent();
      // The reference is taken before the move, because afterwards the object owns the component
      // and the local pointer must not be used.
      Component& target = *component;
      object.addComponent(std::move(component), c.type);
      for (size_t i : order) {
        const FieldInfo* field = c.type.findField(c.writes[i].first);
        ASSERT_NE(field, nullptr) << c.writes[i].first;
        // This writes straight into the field's memory, past the setters. A setter would clamp 2.6
        // against whatever maximum stood at that moment, and the result would depend on the order.
        assignValue(world, *field->type, field->address(&target), c.writes[i].second);
      }
      // One call after the last write settles everything: 2.6 with whole numbers and a maximum of
      // 5 becomes 3, and 2 with a minimum of 4 becomes 4.
      c.type.restoreInvariants(&target);
      const FieldInfo* checked = c.type.findField(c.checked);
      EXPECT_DOUBLE_EQ(readValue(*checked->type, checked->address(&target)).asNumber(), c.expected)
          << c.type.name << "." << c.checked << " after writes in order " << order.front();
    } while (std::next_permutation(order.begin(), order.end()));
  }
}

TEST(WidgetInvariants, HoldForASceneFilesKeys) {
  const std::string path = testing::TempDir() + "/slider_scene.json";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before loadFile reads it.
  std::ofstream(path) << R"({"objects": [{"name": "Volume", "components": [
    {"type": "Slider", "value": 2.6, "wholeNumbers": true, "max": 5},
    {"type": "AudioSource", "volume": 2}]}]})";
  World world;
  world.scenes().loadFile(path);
  // No step is run first, so loadFile must have built the object by the time it returns.
  SceneObject* object = world.findActiveObject("Volume");
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->find<Slider>()->value(), 3);
  EXPECT_EQ(object->find<AudioSource>()->volume(), 1);
}

TEST(WidgetButton, ClickCallsSceneListenersAndAddedOnes) {
  World world;
  auto& object = world.createObject("Play");
  auto& button = object.add<Button>();
  auto& scene = object.add<ClickCounter>();
  auto& added = world.createObject("Other").add<ClickCounter>();
  button.onClick.sceneListeners.push_back({&scene, "Count", Value::none()});
  int lambdaCalls = 0;
  // A lambda can't be compared with another, so the handle returned here is the way to remove it;
  // a member function is removed by naming the same object and member again.
  const auto lambda = button.onClick.add([&] { ++lambdaCalls; });
  button.onClick.add(&added, &ClickCounter::Count);

  button.click();
  EXPECT_EQ(scene.clicks, 1);
  EXPECT_EQ(added.clicks, 1);
  EXPECT_EQ(lambdaCalls, 1);

  button.onClick.remove(lambda);
  button.onClick.remove(&added, &ClickCounter::Count);
  button.click();
  EXPECT_EQ(scene.clicks, 2);
  EXPECT_EQ(added.clicks, 1);
  EXPECT_EQ(lambdaCalls, 1);

  // Added again so that removeAllListeners has a listener to remove.
  button.onClick.add(&added, &ClickCounter::Count);
  button.onClick.removeAllListeners();
  button.click();
  EXPECT_EQ(scene.clicks, 3);  // scene listeners survive removeAllListeners
  EXPECT_EQ(added.clicks, 1);
  // The one listener left is the scene's, so the count includes scene listeners.
  EXPECT_EQ(button.onClick.listenerCount(), 1u);
}

// The group sits on the parent object, so the button has to ask its ancestors. The click count is
// never reset between rows, which makes their order matter.
TEST(WidgetButton, PointerClicksOnlyWhenItAndItsGroupsAreInteractable) {
  World world;
  auto& panel = world.createObject("Panel");
  auto& group = panel.add<GroupFader>();
  auto& object = world.createObject("Button", &panel);
  auto& button = object.add<Button>();
  int clicks = 0;
  button.onClick.add([&] { ++clicks; });
  const struct {
    bool button, group, groupEnabled, buttonEnabled;
    int clicksAfter;
  } cases[] = {
      // The last two: a disabled group fader has no say; a disabled button takes no click.
      {true, true, true, true, 1}, {false, true, true, true, 1},  {true, false, true, true, 1},
      {true, true, true, true, 2}, {true, false, false, true, 3}, {true, true, true, false, 3},
  };
  for (const auto& c : cases) {
    button.interactable = c.button;
    group.interactable = c.group;
    group.setEnabled(c.groupEnabled);
    button.setEnabled(c.buttonEnabled);
    world.raisePointer(object, World::PointerEvent::Click);
    button.click();  // the Click operation, as an event list calls it, asks the same
    // A row that lets clicks through adds two, one from the pointer and one from click(). The
    // totals run 2, 2, 2, 4, 6, 6.
    EXPECT_EQ(clicks, c.clicksAfter * 2)
        << c.button << c.group << c.groupEnabled << c.buttonEnabled;
  }
}

}  // namespace
}  // namespace engine
