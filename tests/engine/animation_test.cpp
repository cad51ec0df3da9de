/*
 * Steps animators frame by frame in small worlds and checks which state plays, how far it has run
 * and which events came in which frame. Test objects come from animatedIn, which adds an Animator
 * and a Recorder to an inactive object and then wakes it. Events of the playing state call the
 * Recorder's operations by name, and Note writes them to the test's journal. Frame numbers rest on
 * 60 frames a second unless a test sets another length, so 15 steps are 0.25 s. The last tests
 * load or parse controllers and check how mistakes are told.
 */
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/animation/controller_library.h"
#include "engine/animation/controller_parser.h"
#include "engine/animation/register_animation.h"
#include "engine/scene/content_error.h"
#include "tests/engine/holder.h"

namespace enginetest {
namespace {

using engine::Animation;
using engine::Animator;
using engine::SceneObject;
using engine::Value;
using engine::World;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Receives animation events: notes them with the frame they came in, and reads the clip
// length as soon as it is enabled.
class Recorder : public engine::Component {
  MECHSHIFT_TYPE(Recorder) {
    r.op("Note", &Recorder::Note).op("Count", &Recorder::Count).op("Vanish", &Recorder::Vanish);
  }

 public:
  // Must be set before the first Note, which writes through it unchecked; animatedIn does so while
  // the object is inactive.
  std::vector<std::string>* journal = nullptr;
  int total = 0;
  // Stays -1 when onEnable did not run or found no Animator, which keeps that apart from the 0 of
  // an Animator without a usable controller.
  float lengthAtEnable = -1.0f;
  bool vanishDestroys = true;  // or deactivates the object

  void Note(const std::string& what) {
    journal->push_back(std::to_string(world().clock().frameCount()) + " " + what);
  }
  void Count(int n) { total += n; }
  void Vanish() {
    if (vanishDestroys) {
      world().destroy(sceneObject());
    } else {
      sceneObject().setActive(false);
    }
  }

 protected:
  void onEnable() override {
    if (auto* animator = find<Animator>()) lengthAtEnable = animator->currentClipLength();
  }
};

// A second receiver of "Count", with another parameter type.
class Tally : public engine::Component {
  MECHSHIFT_TYPE(Tally) { r.op("Count", &Tally::Count); }

 public:
  std::vector<std::string> words;
  void Count(const std::string& word) { words.push_back(word); }
};

// The engine may already list the service; a second one would advance everything twice.
void ensureAnimation(World& world) {
  if (!world.findService<Animation>()) world.addService<Animation>(world);
}

void runFrames(World& world, int frames) {
  for (int i = 0; i < frames; ++i) world.step();
}

// An animated object as a scene file makes one: every field set before anything wakes.
Animator& animatedIn(World& world, const std::string& controller, std::vector<std::string>& journal,
                     bool recorderFirst = false) {
  SceneObject& object = world.createObject("Robot");
  object.setActive(false);
  // Called before or after the Animator is added, so that tests can have either one enabled first.
  auto addRecorder = [&] { object.add<Recorder>().journal = &journal; };
  if (recorderFirst) addRecorder();
  object.add<Animator>().controller = controller;
  if (!recorderFirst) addRecorder();
  object.setActive(true);
  return *object.find<Animator>();
}

struct AnimationFixture : testing::Test {
  World world{testContent()};
  std::vector<std::string> journal;

  AnimationFixture() { ensureAnimation(world); }

  Animator& animated(const std::string& controller, bool recorderFirst = false) {
    return animatedIn(world, controller, journal, recorderFirst);
  }
  void steps(int frames) { runFrames(world, frames); }
};

// --- events

struct AnimationEvents : AnimationFixture {};

TEST_F(AnimationEvents, FireOnTheFrameTheirTimeIsPassedAcrossLoops) {
  // A looping 1 s clip with events at 0.25 s ("right") and 0.75 s ("left").
  const struct {
    double frameSeconds;
    int frames;
    std::vector<std::string> notes;
  } cases[] = {
      {1.0 / 60.0, 125, {"15 right", "45 left", "75 right", "105 left"}},
      {0.1, 20, {"3 right", "8 left", "13 right", "18 left"}},
      // 25 frames of 0.01 s sum to a hair under 0.25 s: still the 25th frame.
      {0.01, 130, {"25 right", "75 left", "125 right"}},
      // Frames longer than the gap between events: both fire, in the order they happen,
      // also across the end of a cycle.
      {0.7, 4, {"1 right", "2 left", "2 right", "3 left", "4 right", "4 left"}},
  };
  for (const auto& c : cases) {
    // A world of its own starts the frame count at zero for each case.
    World w{testContent()};
    ensureAnimation(w);
    w.clock().setFrameSeconds(c.frameSeconds);
    w.clock().setMaxGameStep(1.0);
    std::vector<std::string> notes;
    animatedIn(w, "steps", notes);
    runFrames(w, c.frames);
    EXPECT_EQ(notes, c.notes) << "frames of " << c.frameSeconds << " s";
  }
}

// The step that enters Walk also advances it, so 0.25 s is reached in frame 15. If the old state's
// events lived on, "left" would come in frame 45, well inside the 60 steps run here.
TEST_F(AnimationEvents, StopWithTheirStateAndStartWithTheNext) {
  Animator& animator = animated("robot");
  animator.setBool("Walk", true);
  steps(30);  // Walk for 0.5 s: "right" came, "left" is 0.25 s ahead
  animator.setTrigger("Hit");
  steps(30);
  EXPECT_EQ(animator.currentStateName(), "Fall");
  // Fall's event at time 0 comes in the frame it is entered.
  EXPECT_THAT(journal, ElementsAre("15 right", "31 fall"));
}

// The event comes in frame 30, when 0.5 s is reached. Play changes the state while events are
// being called, so "late" must be dropped though its time has come, and Fall's own event at time 0
// waits for frame 31.
TEST_F(AnimationEvents, AnEventThatChangesTheStateSilencesTheRestOfTheOldState) {
  Animator& animator = animated("robot");
  animator.play("Dodge");  // at 0.5 s: Play("Fall"), then Note("late") at the same time
  steps(31);
  EXPECT_EQ(animator.currentStateName(), "Fall");
  EXPECT_THAT(journal, ElementsAre("31 fall"));
}

// Both components are offered each Count: 2 fits only Recorder and "many" only Tally. The one it
// does not fit stays unchanged, and its refusal does not keep the event from the other.
TEST_F(AnimationEvents, CallEveryComponentWithTheOperationAndLogWhatDoesNotFit) {
  Animator& animator = animated("robot");
  auto& recorder = *animator.find<Recorder>();
  auto& tally = animator.sceneObject().add<Tally>();
  animator.play("Tally");  // Count 2 at 0.1 s, Count "many" at 0.2 s, Nobody at 0.3 s
  steps(20);
  EXPECT_EQ(recorder.total, 2);
  EXPECT_THAT(tally.words, ElementsAre("many"));
  EXPECT_TRUE(world.log().contains("animation event Count on Tally"));
  EXPECT_TRUE(world.log().contains("animation event Count on Recorder"));
  steps(1);
  EXPECT_TRUE(world.log().contains("Animator on /Robot: no component has the operation Nobody"));
}

// In frame 30 the event takes away the very object whose events are being called. Either way the
// animator must also leave the service's list, so the count is back at zero before the second
// round uses the same world.
TEST_F(AnimationEvents, AnEventThatDestroysOrHidesItsObjectIsTheLastOne) {
  for (bool destroys : {true, false}) {
    Animator& animator = animated("robot");
    // After the destroy the plain reference dangles; the Ref tells whether the animator still
    // lives.
    engine::Ref<Animator> ref(animator);
    animator.find<Recorder>()->vanishDestroys = destroys;
    animator.play("Explode");  // at 0.5 s: Vanish, then Note("after") at the same time
    steps(40);
    EXPECT_EQ(bool(ref), !destroys);
    EXPECT_THAT(journal, IsEmpty()) << "destroys " << destroys;
    EXPECT_EQ(world.service<Animation>().animatorCount(), 0u);
  }
}

// --- transitions

struct AnimationTransitions : AnimationFixture {};

// A bool can be read back at once, but the state follows it only in the next step.
TEST_F(AnimationTransitions, FollowBoolsBothWays) {
  Animator& animator = animated("robot");
  EXPECT_EQ(animator.currentStateName(), "Idle");
  animator.setBool("Walk", true);
  EXPECT_TRUE(animator.getBool("Walk"));
  world.step();
  EXPECT_EQ(animator.currentStateName(), "Walk");
  animator.setBool("Walk", false);
  world.step();
  EXPECT_EQ(animator.currentStateName(), "Idle");
  EXPECT_FALSE(animator.getBool("Walk"));
}

// Both layers leave on the same trigger in the same step, so the first to take it must not use it
// up for the other. triggerCount gives the calls of setTrigger, here 2, not the shots, here 1.
TEST_F(AnimationTransitions, ATriggerFiresOnceInEachLayerThatWaitsForIt) {
  Animator& animator = animated("robot");
  animator.setTrigger("Shoot");
  animator.setTrigger("Shoot");  // still one shot: a trigger is set or not
  world.step();
  EXPECT_EQ(animator.currentStateName(0), "Shoot");
  EXPECT_EQ(animator.currentStateName(1), "Wave");
  steps(99);  // Shoot ends after 0.5 s and goes back to Idle, never to Shoot again
  EXPECT_EQ(animator.currentStateName(0), "Idle");
  EXPECT_THAT(journal, ElementsAre("1 aim", "24 fire"));
  EXPECT_EQ(animator.triggerCount("Shoot"), 2);
  EXPECT_EQ(animator.triggerCount("Hit"), 0);
}

// Shoot starts in frame 1 and lasts 30 frames, so after frame 12 it stands at 12/30; a restart
// would give 1/30. Frame 31 goes to Idle and frame 32 takes the waiting trigger, hence the second
// "aim" there.
TEST_F(AnimationTransitions, FromAnyStateNeverRestartsTheStatePlaying) {
  Animator& animator = animated("robot");
  animator.setTrigger("Shoot");
  steps(11);
  animator.setTrigger("Shoot");  // waits: Shoot plays on, then goes to Idle, then shoots again
  world.step();
  EXPECT_NEAR(animator.normalizedTime(), 12.0f / 30.0f, 1e-4f);
  steps(19);
  EXPECT_EQ(animator.currentStateName(), "Idle");
  world.step();
  EXPECT_EQ(animator.currentStateName(), "Shoot");
  EXPECT_THAT(only(journal, "aim"), ElementsAre("1 aim", "32 aim"));
}

// Ten frames in Idle do not use the trigger up. Two steps follow the bool: one for Idle to Walk,
// one for Walk to Fall if Hit is still set.
TEST_F(AnimationTransitions, ATriggerWaitsUntilATransitionTakesItOrItIsReset) {
  const struct {
    bool reset;
    const char* stateAfter;
  } cases[] = {{false, "Fall"}, {true, "Walk"}};
  for (const auto& c : cases) {
    World w{testContent()};
    ensureAnimation(w);
    Animator& animator = animatedIn(w, "robot", journal);
    animator.setTrigger("Hit");  // only Walk goes anywhere on Hit
    runFrames(w, 10);
    EXPECT_EQ(animator.currentStateName(), "Idle");
    if (c.reset) animator.resetTrigger("Hit");
    animator.setBool("Walk", true);
    w.step();
    w.step();
    EXPECT_EQ(animator.currentStateName(), c.stateAfter) << "reset " << c.reset;
  }
}

// A step tests the exit against the time the step before reached: frame 15 ends half way and still
// shows Fall, frame 16 moves to Idle and advances it by 1/60 s of its 2 s, which is 1/120.
TEST_F(AnimationTransitions, ExitTimeWaitsForItsShareOfTheStateAndForItsConditions) {
  // Fall (0.5 s, no loop) goes to Idle from half way when Grounded.
  const struct {
    bool grounded;
    int frames;
    const char* state;
    float normalizedTime;
  } cases[] = {
      {true, 15, "Fall", 0.5f},  // half way reached at the end of the 15th frame
      {true, 16, "Idle", 1.0f / 120.0f},
      {false, 100, "Fall", 1.0f},  // holds its last frame
  };
  for (const auto& c : cases) {
    World w{testContent()};
    ensureAnimation(w);
    Animator& animator = animatedIn(w, "robot", journal);
    animator.setBool("Grounded", c.grounded);
    animator.play("Fall");
    runFrames(w, c.frames);
    EXPECT_EQ(animator.currentStateName(), c.state) << c.frames << " frames";
    EXPECT_NEAR(animator.normalizedTime(), c.normalizedTime, 1e-4f) << c.frames << " frames";
  }
}

// Fall reached its end after 30 of the 100 frames. Its transitions must still be tried while it
// holds, or a condition that comes late would leave the animator stuck.
TEST_F(AnimationTransitions, AHeldStateLeavesOnceItsConditionsHold) {
  Animator& animator = animated("robot");
  animator.play("Fall");
  steps(100);
  animator.setBool("Grounded", true);
  world.step();
  EXPECT_EQ(animator.currentStateName(), "Idle");
}

// --- play, layers, lengths

struct AnimationControl : AnimationFixture {};

// Play acts at once, without a step, so state and length can be read straight after it. A failed
// call must change nothing: six frames into 0.5 s is 0.2, and it is still 0.2 after the three bad
// calls.
TEST_F(AnimationControl, PlayJumpsToAStateByNameAndIgnoresUnknownNames) {
  Animator& animator = animated("robot");
  animator.play("Fall");
  EXPECT_EQ(animator.currentStateName(), "Fall");
  EXPECT_EQ(animator.currentClipLength(), 0.5f);
  steps(6);
  animator.play("Flyy");
  animator.play("Wave");  // a state of the other layer
  animator.play("Rest", 4);
  EXPECT_EQ(animator.currentStateName(), "Fall");
  EXPECT_NEAR(animator.normalizedTime(), 0.2f, 1e-4f);
  EXPECT_TRUE(world.log().contains("no state \"Flyy\" in layer Base of controller \"robot\""));
  EXPECT_TRUE(world.log().contains("no state \"Wave\" in layer Base"));
  EXPECT_TRUE(world.log().contains("no layer 4 in controller \"robot\" (it has 2)"));
  animator.play("Fall");  // again: from the start
  EXPECT_EQ(animator.normalizedTime(), 0.0f);
  animator.play("Wave", 1);
  EXPECT_EQ(animator.currentStateName(1), "Wave");
  EXPECT_EQ(animator.currentClipLength(1), 1.0f);
}

// Rest lasts 0.5 s with its event half way, so frames 15 and 45 pass in silence, and
// normalizedTime counts whole cycles on up to 2. With the weight raised after frame 60, the next
// call comes in frame 75. Weights are clamped to 0 to 1: 3 becomes 1 and -1 becomes 0.
TEST_F(AnimationControl, ALayerOfWeightZeroRunsButCallsNoEvents) {
  Animator& animator = animated("robot");
  EXPECT_EQ(animator.layerWeight(0), 1.0f);
  EXPECT_EQ(animator.layerWeight(1), 0.0f);
  steps(60);
  EXPECT_THAT(journal, IsEmpty());
  EXPECT_NEAR(animator.normalizedTime(1), 2.0f, 1e-4f);  // two cycles of Rest
  animator.setLayerWeight(1, 3.0f);
  EXPECT_EQ(animator.layerWeight(1), 1.0f);
  steps(30);
  EXPECT_THAT(journal, ElementsAre("75 upper"));
  animator.setLayerWeight(1, -1.0f);
  EXPECT_EQ(animator.layerWeight(1), 0.0f);
  animator.setLayerWeight(2, 1.0f);
  EXPECT_TRUE(world.log().contains("no layer 2"));
}

// With the Recorder first, its onEnable asks before the Animator is enabled, and must still get
// the 2 s of the default state, not 0.
TEST_F(AnimationControl, ClipLengthIsRealWhenASiblingEnablesBeforeOrAfterTheAnimator) {
  for (bool recorderFirst : {true, false}) {
    Animator& animator = animated("robot", recorderFirst);
    EXPECT_EQ(animator.find<Recorder>()->lengthAtEnable, 2.0f)
        << "recorder first " << recorderFirst;
  }
}

// Frames are still counted while time stands still, so "aim" is noted in frame 101. Transitions
// freeze too: the trigger waits through the 100 frames and is taken in the first one that moves.
TEST_F(AnimationControl, TimeScaleZeroFreezesEverything) {
  Animator& animator = animated("robot");
  world.clock().setTimeScale(0.0f);
  animator.setTrigger("Shoot");
  steps(100);
  EXPECT_EQ(animator.currentStateName(), "Idle");
  EXPECT_EQ(animator.normalizedTime(), 0.0f);
  EXPECT_THAT(journal, IsEmpty());
  world.clock().setTimeScale(1.0f);
  world.step();
  EXPECT_EQ(animator.currentStateName(), "Shoot");
  EXPECT_THAT(journal, ElementsAre("101 aim"));
}

// Idle lasts 2 s, so 30 frames are a quarter of it. Of the 120 frames only the first and the last
// 30 count, which gives 0.5; waking again goes on from the old place and does not restart the
// state.
TEST_F(AnimationControl, DisabledOrInactiveAnimatorsHoldWhereTheyAre) {
  Animator& animator = animated("robot");
  steps(30);
  animator.setEnabled(false);
  steps(30);
  EXPECT_NEAR(animator.normalizedTime(), 0.25f, 1e-4f);
  EXPECT_EQ(world.service<Animation>().animatorCount(), 0u);
  animator.setEnabled(true);
  animator.sceneObject().setActive(false);
  steps(30);
  EXPECT_NEAR(animator.normalizedTime(), 0.25f, 1e-4f);
  animator.sceneObject().setActive(true);
  steps(30);
  EXPECT_NEAR(animator.normalizedTime(), 0.5f, 1e-4f);
  EXPECT_EQ(world.service<Animation>().animatorCount(), 1u);
}

// Both animators are there before the late service is made, and the disabled one is left out of
// its count.
TEST_F(AnimationControl, AServiceMadeLaterTakesOnTheEnabledAnimators) {
  animated("robot");
  animated("robot").setEnabled(false);
  const Animation late(world);
  EXPECT_EQ(late.animatorCount(), 1u);
}

// A name of the wrong kind counts as unknown. Idle after the step shows that no call slipped
// through, since a Walk or Shoot that was set would have left it.
TEST_F(AnimationControl, UnknownParametersAreLoggedAndIgnored) {
  Animator& animator = animated("robot");
  animator.setBool("Run", true);
  animator.setBool("Shoot", true);  // a trigger
  animator.setTrigger("Walk");      // a bool
  EXPECT_FALSE(animator.getBool("Run"));
  world.step();
  EXPECT_EQ(animator.currentStateName(), "Idle");
  EXPECT_TRUE(world.log().contains("no bool parameter \"Run\" in controller \"robot\""));
  EXPECT_TRUE(world.log().contains("no bool parameter \"Shoot\""));
  EXPECT_TRUE(world.log().contains("no trigger parameter \"Walk\""));
}

// One Parameter is used with two controllers, so what it stood for in one must not be used in the
// other. A new controller takes effect without a step, and on the way back Walk is false again
// though it was set before.
TEST_F(AnimationControl, ANamedParameterFollowsTheControllerAndItsKind) {
  Animator& animator = animated("robot");
  Animator::Parameter walk("Walk");
  Animator::Parameter shoot("Shoot");
  animator.setBool(walk, true);
  animator.setTrigger(shoot);
  animator.setTrigger(shoot);
  EXPECT_TRUE(animator.getBool("Walk"));
  EXPECT_EQ(animator.triggerCount("Shoot"), 2);
  animator.setBool(shoot, true);  // a trigger
  EXPECT_TRUE(world.log().contains("no bool parameter \"Shoot\" in controller \"robot\""));
  animator.controller = "steps";
  animator.setBool(walk, true);
  EXPECT_TRUE(world.log().contains("no bool parameter \"Walk\" in controller \"steps\""));
  animator.controller = "robot";  // in its default states again
  EXPECT_FALSE(animator.getBool("Walk"));
  animator.setBool(walk, true);
  EXPECT_TRUE(animator.getBool("Walk"));
}

// --- scripts

struct AnimationScripts : AnimationFixture {};

// Only the first call is followed by a step. The later ones are read back directly, so the trigger
// is counted before any transition takes it, and Play still shows a normalised time of 0.
TEST_F(AnimationScripts, OperationsAndPropertiesWorkByName) {
  engine::TypeRegistry registry;
  engine::registerAnimationTypes(registry);
  ASSERT_NE(registry.find("Animator"), nullptr);
  Animator& animator = animated("robot");
  const engine::TypeInfo& type = *animator.typeInfo();
  auto call = [&](const char* op, std::vector<Value> args) {
    return engine::callOperation(animator, op, args);
  };
  call("SetBool", {Value::of("Walk"), Value::of(true)});
  world.step();
  EXPECT_EQ(type.findProperty("state")->get(&animator).text, "Walk");
  call("SetTrigger", {Value::of("Shoot")});
  EXPECT_EQ(call("TriggerCount", {Value::of("Shoot")}).integer, 1);
  call("Play", {Value::of("Fall")});
  call("PlayOnLayer", {Value::of("Wave"), Value::of(1)});
  call("SetLayerWeight", {Value::of(1), Value::of(0.5)});
  EXPECT_EQ(call("CurrentState", {Value::of(1)}).text, "Wave");
  // 0.5 is exact in binary, so plain equality holds for a float as well as a double.
  EXPECT_EQ(call("LayerWeight", {Value::of(1)}).number, 0.5);
  EXPECT_EQ(call("CurrentClipLength", {Value::of(0)}).number, 0.5);
  EXPECT_EQ(type.findProperty("normalizedTime")->get(&animator).number, 0.0);
  EXPECT_TRUE(call("GetBool", {Value::of("Walk")}).boolean);
}

// --- content

TEST(AnimationContent, ControllerFilesAreLoadedOncePerWorld) {
  World a{testContent()};
  World b{testContent()};
  auto first = engine::ControllerLibrary::of(a).load(a, "robot");
  EXPECT_EQ(engine::ControllerLibrary::of(a).load(a, "robot"), first);
  EXPECT_NE(engine::ControllerLibrary::of(b).load(b, "robot"), first);
  ASSERT_EQ(first->layers.size(), 2u);
  EXPECT_EQ(first->layers[0].states[size_t(first->layers[0].defaultState)].name, "Idle");
}

// A controller that cannot be used must not throw out of the step: the animator has no state, a
// length of 0, and still accepts a trigger. A name with a path in it is refused as a name, not
// told as a file that cannot be read.
TEST(AnimationContent, BadFilesAreLoggedWithFileAndPlaceAndLeaveTheAnimatorIdle) {
  std::vector<std::string> journal;
  const struct {
    const char* controller;
    const char* logged;
  } cases[] = {
      {"broken", "animation/broken.json: /layers/0/transitions/0/to: no state named \"Run\""},
      {"truncated", "animation/truncated.json: line 4 column 1: not valid JSON"},
      {"nothere", "animation/nothere.json: cannot be read"},
      {"../scenes/first", "animation controller name \"../scenes/first\" is not allowed"},
      {"", "Animator on /Robot: no controller is set"},
  };
  for (const auto& c : cases) {
    World w{testContent()};
    ensureAnimation(w);
    Animator& animator = animatedIn(w, c.controller, journal);
    animator.setTrigger("Shoot");
    w.step();
    EXPECT_EQ(animator.currentStateName(), "");
    EXPECT_EQ(animator.currentClipLength(), 0.0f);
    EXPECT_TRUE(w.log().contains(c.logged)) << c.controller;
  }
}

TEST(AnimationContent, ParserNamesThePlaceOfTheFirstMistake) {
  // Each case below makes one change to this document, so the error can come only from that
  // change.
  const nlohmann::json valid = nlohmann::json::parse(R"({
    "parameters": {"Walk": "bool", "Shoot": "trigger"},
    "layers": [{"name": "Base", "default": "Idle",
      "states": {"Idle": {"length": 1, "loop": true, "events": [{"time": 0.5, "op": "Step"}]}},
      "transitions": [{"from": "any", "to": "Idle", "when": [{"param": "Walk", "is": true}]}]}]
  })");
  const std::string e = "/layers/0/states/Idle/events/0";
  const std::string t = "/layers/0/transitions/0";
  const struct {
    std::string pointer;
    const char* value;  // JSON; empty: the member is removed
    std::string message;
  } cases[] = {
      {"", "[]", "/: expected {\"parameters\""},
      {"/layers", "[]", "/layers: expected a list of at least one layer"},
      {"/parameters/Walk", "\"float\"", "/parameters/Walk: expected \"bool\" or \"trigger\""},
      {"/layers/0/default", "", "/layers/0: missing \"default\""},
      {"/layers/0/default", "\"Run\"", "/layers/0/default: no state named \"Run\""},
      {"/layers/0/weight", "2", "/layers/0/weight: expected a weight from 0 to 1"},
      {"/layers/0/states/Idle/length", "0",
       "/layers/0/states/Idle/length: expected a length in seconds above 0"},
      {e + "/time", "1.5", e + "/time: expected a time in seconds from 0 to the state's length"},
      {e + "/op", "7", e + "/op: expected a name"},
      {e + "/arg", "[1]", e + "/arg: expected a number, a string or true or false"},
      {t + "/exittime", "1", t + "/exittime: unknown field \"exittime\""},
      {t + "/exitTime", "1.5", t + "/exitTime: expected a normalised time from 0 to 1"},
      {t + "/from", "\"Nowhere\"", t + "/from: no state named \"Nowhere\""},
      {t + "/when", "[]", t + ": needs a \"when\" condition or an \"exitTime\""},
      {t + "/when/0/param", "\"Run\"", t + "/when/0/param: no bool parameter named \"Run\""},
      {t + "/when/0", R"({"trigger": "Walk"})", "/when/0/trigger: no trigger parameter named"},
      {t + "/when/0/is", "1", t + "/when/0/is: expected true or false"},
  };
  // If the unchanged document failed, the cases below would prove nothing.
  EXPECT_NO_THROW(engine::parseController(valid, "t.json", "t"));
  for (const auto& c : cases) {
    nlohmann::json doc = valid;
    // An empty pointer stands for the whole document, as in the first case.
    const nlohmann::json::json_pointer pointer(c.pointer);
    if (*c.value == '\0') {
      doc.at(pointer.parent_pointer()).erase(pointer.back());
    } else {
      // Replaces the member, or adds it when it is not there yet, as with arg, exitTime and the
      // misspelt exittime.
      doc[pointer] = nlohmann::json::parse(c.value);
    }
    try {
      engine::parseController(doc, "t.json", "t");
      // Reached only when the parser accepted the bad document; the other cases still run.
      ADD_FAILURE() << "no error for " << c.pointer << " = " << c.value;
    } catch (const engine::ContentError& error) {
      EXPECT_THAT(error.what(), HasSubstr("t.json: ")) << c.pointer;
      EXPECT_THAT(error.what(), HasSubstr(c.message)) << c.pointer << " = " << c.value;
    }
  }
}

}  // namespace
}  // namespace enginetest
