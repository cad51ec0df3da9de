/*
 * Runs tweens frame by frame in a fresh World and compares slider values, label texts and object
 * scales with numbers worked out by hand. Sliders and labels are handed to the world's Tweens
 * service, which writes into them during later step calls, while TweenAnimation drives the scale
 * of its own object. The expectations count 60 frames to a second, so 30 steps are half of a
 * one-second tween. The number of steps between start and check therefore fixes what a check must
 * see.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/tween/tween_animation.h"
#include "engine/tween/tweens.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"

namespace engine {
namespace {

void steps(World& world, int frames) {
  for (int i = 0; i < frames; ++i) world.step();
}

Slider& makeSlider(World& world, float value) {
  auto& slider = world.createObject("Slider").add<Slider>();
  // The bound is raised before the value because setValue clamps to the range in force; the other
  // way round, a start of 50 could be cut to the old maximum.
  slider.setMax(100);
  slider.setValue(value);
  return slider;
}

TextLabel& makeLabel(World& world, std::string text) {
  auto& label = world.createObject("Label").add<TextLabel>();
  label.text = std::move(text);
  return label;
}

TEST(TweenValue, MovesLinearlyAndEndsExactlyAtTheTarget) {
  World world;
  Slider& slider = makeSlider(world, 10);
  world.service<Tweens>().tweenValue(slider, 73.3f, 1.0f, false);
  steps(world, 30);
  // Halfway from 10 to 73.3 is 10 + 63.3 * 0.5 = 41.65.
  EXPECT_NEAR(slider.value(), 41.65f, 1e-3f);
  // This makes 61 steps in all, one past the duration, so the checks don't hang on sixty float
  // steps adding up to exactly one second.
  steps(world, 31);
  // Exact equality needs the last write to be the target itself, since start plus difference can
  // round to a neighbouring float.
  EXPECT_EQ(slider.value(), 73.3f);
  EXPECT_EQ(world.service<Tweens>().runningCount(), 0u);
}

TEST(TweenValue, SnappingShowsWholeNumbersOnTheWay) {
  World world;
  Slider& slider = makeSlider(world, 0);
  world.service<Tweens>().tweenValue(slider, 7.5f, 0.5f, true);
  // Half a second is 30 frames, so these 29 stop short of the end, where snapping gives way to the
  // unrounded 7.5.
  for (int frame = 0; frame < 29; ++frame) {
    world.step();
    EXPECT_EQ(slider.value(), std::round(slider.value())) << "frame " << frame;
  }
  steps(world, 2);
  EXPECT_EQ(slider.value(), 7.5f);
}

// The revealed count is the new text's length times the elapsed share, rounded to nearest: 11
// characters after 27 of 60 frames give 4.95, so five show. They replace the old text position by
// position, and the rest of the old text stays visible meanwhile, even when it is longer than the
// new one.
TEST(TweenText, RevealsTheNewTextOverTheOld) {
  const struct {
    const char* from;
    const char* to;
    int frames;
    const char* shown;
  } cases[] = {
      {"abcd", "WXYZ", 15, "Wbcd"},       {"abcd", "WXYZ", 30, "WXcd"},
      {"abcd", "WXYZ", 60, "WXYZ"},       {"a", "WXYZ", 30, "WX"},
      {"abcdefgh", "WX", 30, "Wbcdefgh"}, {"", "héllo wörld", 27, "héllo"},
  };
  for (const auto& c : cases) {
    World world;
    TextLabel& label = makeLabel(world, c.from);
    world.service<Tweens>().tweenText(label, c.to, 1.0f, false, ScrambleMode::None, "");
    steps(world, c.frames);
    EXPECT_EQ(label.text, c.shown) << c.from << " -> " << c.to << " after " << c.frames;
  }
}

TEST(TweenText, ScrambleFillsUnrevealedCharactersFromItsSet) {
  const struct {
    ScrambleMode mode;
    const char* chars;
    std::string allowed;
  } cases[] = {
      {ScrambleMode::Numerals, "xyz", "0123456789"},  // custom characters are ignored
      {ScrambleMode::Custom, "#@", "#@"},
  };
  for (const auto& c : cases) {
    World world;
    TextLabel& label = makeLabel(world, "old text");
    world.service<Tweens>().tweenText(label, "abcdefghij", 1.0f, false, c.mode, c.chars);
    steps(world, 30);
    // Nothing of the eight old characters is left: with scrambling the label has the new length
    // already, five characters revealed and five of filler.
    ASSERT_EQ(label.text.size(), 10u) << label.text;
    EXPECT_EQ(label.text.substr(0, 5), "abcde");
    for (char ch : label.text.substr(5)) EXPECT_NE(c.allowed.find(ch), std::string::npos) << ch;
    steps(world, 30);
    EXPECT_EQ(label.text, "abcdefghij");
  }
}

// Four characters are visible, so 15 frames reveal one. Tags take no time and get no filler. A
// closing tag waits for the next visible character: after 30 frames "ab" stands without its
// closing color tag, which arrives together with c.
TEST(TweenText, RichTextTagsArriveWholeWithTheCharacterAfterThem) {
  World world;
  TextLabel& label = makeLabel(world, "");
  const std::string target = "<color=red>ab</color>c<b>d</b>";
  world.service<Tweens>().tweenText(label, target, 1.0f, true, ScrambleMode::Custom, "*");
  const struct {
    int frames;
    const char* shown;
  } expected[] = {{15, "<color=red>a***"},
                  {15, "<color=red>ab**"},
                  {15, "<color=red>ab</color>c*"},
                  {15, target.c_str()}};
  // The rows share one running tween, so their frames add up to 15, 30, 45 and 60.
  for (const auto& e : expected) {
    steps(world, e.frames);
    EXPECT_EQ(label.text, e.shown);
  }
}

TEST(TweenText, WithoutRichTextTagsAreCharacters) {
  World world;
  TextLabel& label = makeLabel(world, "");
  world.service<Tweens>().tweenText(label, "<b>ab", 1.0f, false, ScrambleMode::None, "");
  steps(world, 24);  // 2 of 5
  EXPECT_EQ(label.text, "<b");
}

TEST(Tweens, TimeScaleZeroFreezesThem) {
  World world;
  Slider& slider = makeSlider(world, 0);
  TextLabel& label = makeLabel(world, "");
  Tweens& tweens = world.service<Tweens>();
  tweens.tweenValue(slider, 100, 1.0f, false);
  tweens.tweenText(label, "0123456789", 1.0f, false, ScrambleMode::Numerals, "");
  steps(world, 30);
  const float value = slider.value();
  const std::string text = label.text;
  world.clock().setTimeScale(0);
  // Frames still run here but no tween time passes, and the random-looking filler has to stand
  // still as well for the text to compare equal.
  steps(world, 100);
  EXPECT_EQ(slider.value(), value);
  EXPECT_EQ(label.text, text);
  world.clock().setTimeScale(1);
  // 30 steps before the freeze and 31 after it pass the 60-frame duration; the hundred frozen ones
  // don't count.
  steps(world, 31);
  EXPECT_EQ(slider.value(), 100);
}

TEST(Tweens, DestroyedTargetEndsItsTweenSilently) {
  World world;
  Slider& slider = makeSlider(world, 0);
  TextLabel& label = makeLabel(world, "old");
  Tweens& tweens = world.service<Tweens>();
  tweens.tweenValue(slider, 100, 1.0f, false);
  tweens.tweenText(label, "new", 1.0f, false, ScrambleMode::None, "");
  steps(world, 10);
  // The slider goes with its whole object, the label as a single component whose object stays.
  // Either loss has to end the tween.
  world.destroy(slider.sceneObject());
  world.destroy(label);
  steps(world, 60);
  EXPECT_EQ(tweens.runningCount(), 0u);
  for (const Log::Line& line : world.log().lines()) EXPECT_NE(line.level, Log::Level::Error);
}

TEST(Tweens, TweensOnOneValueAllRunAndTheLastStartedWritesLast) {
  World world;
  Slider& slider = makeSlider(world, 50);
  Tweens& tweens = world.service<Tweens>();
  tweens.tweenValue(slider, 100, 1.0f, false);
  tweens.tweenValue(slider, 0, 0.5f, false);
  steps(world, 15);
  // The second tween is halfway from 50 to 0; the first alone would show 62.5.
  EXPECT_NEAR(slider.value(), 25, 1e-3f);
  steps(world, 15);
  EXPECT_EQ(slider.value(), 0);
  steps(world, 1);  // the first one runs on along its own line
  EXPECT_NEAR(slider.value(), 50 + 50 * 31 / 60.0f, 1e-3f);
}

TEST(TweenAnimation, PulsesTheScaleAndRestartsFromTheBeginning) {
  World world;
  auto& object = world.createObject("Badge");
  auto& pulse = object.add<TweenAnimation>();
  pulse.fromScale = glm::vec3(1);
  pulse.toScale = glm::vec3(2);
  pulse.duration = 1;
  callOperation(pulse, "Restart", {});
  steps(world, 30);
  // The duration covers the way out and back: scale 2 after 30 frames, 1.5 after 45, 1 after 60.
  EXPECT_NEAR(object.localScale().x, 2, 1e-4f);
  steps(world, 15);
  EXPECT_NEAR(object.localScale().x, 1.5f, 1e-4f);
  pulse.Restart();
  // No step comes in between, so Restart itself has to write the starting scale.
  EXPECT_EQ(object.localScale().x, 1);
  steps(world, 15);
  EXPECT_NEAR(object.localScale().x, 1.5f, 1e-4f);
  steps(world, 45);
  EXPECT_EQ(object.localScale().x, 1);
  // One restart came through the operation's name, the other through the direct call.
  EXPECT_EQ(pulse.restarts, 2);
}

}  // namespace
}  // namespace engine
