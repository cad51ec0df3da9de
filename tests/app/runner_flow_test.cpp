/*
 * Runs small scripts and checks how they flow: time, presses, scene loading, folders of scripts,
 * simulated services and restart. Most tests hand a script to a ScriptFolder and compare the
 * printed text, where FAIL marks a check that did not hold and lets the script go on, while ERROR
 * ends it. Frames last 1/60 s unless a script sets another length, so seconds in a script convert
 * to exact frame counts. Two tests at the end look into the world itself, to see what the service
 * commands left there.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "app/script_args.h"
#include "app/simulated_services.h"
#include "engine/core/modules.h"
#include "platform/services/anonymous_sign_in.h"
#include "platform/services/reachability.h"
#include "platform/services/remote_config.h"
#include "platform/services/services_core.h"
#include "tests/app/script_folder.h"

namespace mechshift {
namespace {

TEST(RunnerTime, UntilRunsFramesUntilItsCheckHoldsAndCountsItPassed) {
  ScriptFolder folder;
  // The countdown of 2 s ends inside the 5 s limit, and the until stops at the frame where that
  // happens; the 2.05 bound leaves room for fewer than three extra frames.
  const auto outcome = folder.runText(
      "start\n"
      "call DemoCounter.Countdown 2\n"
      "until DemoCounter.mode == Done within 5\n"
      "expect engine.realTime >= 2\n"
      "expect engine.realTime < 2.05\n"
      "until engine.frame == 0\n");  // checked after each frame: never holds again
  // The last until names no limit and gives up after 60 real seconds. The countdown took 120
  // frames and the wait 60 * 60 = 3600, so the frame reported is 3720.
  EXPECT_EQ(outcome.output,
            fmt::format("FAIL {}:6: until engine.frame == 0 (got {})\n3 passed, 1 failed\n",
                        folder.path("t.scn"), 120 + 60 * 60));
}

TEST(RunnerTime, UntilFailsWhenItsRealSecondsAreUp) {
  ScriptFolder folder;
  // The limits add up in frames: 0.5 s is 30, 0.25 s is 15 more and 0.1 s is 6 more, which makes
  // 51. With the time scale at 0 engine.time stays at 0.5 while real time goes on to 0.75.
  const auto outcome = folder.runText(
      "start\n"
      "until DemoCounter.count == 5 within 0.5\n"
      "expect engine.frame == 30\n"
      "set engine.timeScale 0\n"
      "until engine.time > 1 within 0.25\n"  // real seconds, whatever the time scale
      "expect engine.realTime == 0.75\n"
      "until ParticleEffect.playing == true within 0.1\n"
      "expect engine.frame == 51\n");
  const std::string f = folder.path("t.scn");
  // A path that names nothing yet is not an error for until: it keeps waiting, since the object
  // may still appear, and gives the reason only when time is up. Each until that runs out is one
  // failure, and the lines after it still run.
  EXPECT_EQ(outcome.output,
            fmt::format("FAIL {0}:2: until DemoCounter.count == 5 within 0.5 (got 0)\n"
                        "FAIL {0}:5: until engine.time > 1 within 0.25 (got 0.5)\n"
                        "FAIL {0}:7: until ParticleEffect.playing == true within 0.1 (got "
                        "ParticleEffect.playing names nothing: no live ParticleEffect)\n"
                        "3 passed, 3 failed\n",
                        f));
}

TEST(RunnerTime, StepAndAdvanceRunWholeFrames) {
  ScriptFolder folder;
  // With frames of 0.1 s, advance 1 runs 10 and advance 0.05 rounds up to one more. Then advance 0
  // runs none, a bare step runs one, step 3 three and step 0 none: 15 frames, or 1.5 s.
  const auto outcome = folder.runText(
      "frame 0.1\n"
      "advance 1\n"
      "expect engine.frame == 10\n"
      "advance 0.05\n"  // at least the seconds: one more frame
      "expect engine.frame == 11\n"
      "advance 0\n"
      "step\n"
      "step 3\n"
      "step 0\n"
      "expect engine.frame == 15\n"
      "expect engine.time == 1.5\n");
  EXPECT_EQ(outcome.output, "4 passed, 0 failed\n");
}

TEST(RunnerPress, FailsOnInactiveLockedOrDisabledButtonsAndGoesOn) {
  ScriptFolder folder;
  const auto outcome = folder.runText(
      "start\n"
      "press /Canvas/HiddenButton\n"
      "press /Canvas/LockedButton\n"
      "press /Canvas/Panel/PanelButton   # locked by the group fader above it\n"
      "press /Canvas/PlusButton\n"
      "expect DemoCounter.count == 1\n"
      "set /Canvas/PlusButton:Button.enabled false\n"
      "press /Canvas/PlusButton\n"
      "expect DemoCounter.count == 1\n");
  const std::string f = folder.path("t.scn");
  // A press that works is not counted as passed: the two passes are the expects, and the four
  // failures are the refused presses.
  EXPECT_EQ(outcome.output, fmt::format("FAIL {0}:2: press /Canvas/HiddenButton (got inactive)\n"
                                        "FAIL {0}:3: press /Canvas/LockedButton (got not "
                                        "interactable)\n"
                                        "FAIL {0}:4: press /Canvas/Panel/PanelButton (got not "
                                        "interactable)\n"
                                        "FAIL {0}:8: press /Canvas/PlusButton (got disabled)\n"
                                        "2 passed, 4 failed\n",
                                        f));
}

TEST(RunnerPress, RaisesEachPointerHookOnceAndTheClickListOnce) {
  ScriptFolder folder;
  // The component is named after the colon, both to press the Button and to read the DemoCounter
  // on the same object. The bare DemoCounter in the last line is a different one, still at 0 when
  // the one on TapCounter has reached 10, so the press did not reach it.
  const auto outcome = folder.runText(
      "start\n"
      "press /Canvas/TapCounter:Button\n"
      "expect /Canvas/TapCounter:DemoCounter.count == 10\n"
      "expect /Canvas/TapCounter:DemoCounter.pointerDowns == 1\n"
      "expect /Canvas/TapCounter:DemoCounter.pointerUps == 1\n"
      "expect /Canvas/TapCounter:DemoCounter.pointerClicks == 1\n"
      "expect DemoCounter.count == 0\n");
  EXPECT_EQ(outcome.output, "5 passed, 0 failed\n");
}

TEST(RunnerScenes, SceneFileErrorsNameTheFileAndThePlace) {
  ScriptFolder folder;
  folder.write("unknown.json", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
  // The value is missing at the brace that closes the second line, its 12th character. Here the
  // parser gives line and column; the other two files are valid JSON, so their errors give the
  // path inside the document.
  folder.write("broken.json", "{\"objects\": [\n  {\"name\": }\n]}");
  // The type and the field are right, and only the object that target points to does not exist, so
  // the reference is what fails.
  folder.write("dangling.json",
               R"({"objects": [{"name": "A", "components": [{"type": "DemoCounter",
                 "target": "/Missing"}]}]})");
  const struct {
    const char* file;
    const char* message;
  } cases[] = {
      {"unknown.json",
       "unknown.json: /objects/0/components/0/type: no component type named \"Nope\""},
      {"broken.json", "broken.json: line 2 column 12: not valid JSON"},
      {"dangling.json", "dangling.json: /objects/0/components/0/target: nothing at \"/Missing\""},
  };
  for (const auto& c : cases) {
    // The scene is given by its bare file name and found in the folder that holds the script.
    const auto outcome =
        folder.runText(fmt::format("start {}\nexpect engine.frame == 1\n", c.file));
    EXPECT_TRUE(
        outcome.output.starts_with(fmt::format("ERROR {}:1: start: ", folder.path("t.scn"))))
        << outcome.output;
    EXPECT_NE(outcome.output.find(c.message), std::string::npos) << outcome.output;
    // The expectation after start would have failed as well; a total of one failure shows that the
    // script stopped at the error.
    EXPECT_TRUE(outcome.output.ends_with("\n0 passed, 1 failed\n")) << outcome.output;
  }
}

TEST(RunnerScenes, AScriptThatCannotBeReadIsOneFailure) {
  ScriptFolder folder;
  // This file is never written, and the empty path below is the folder itself, which holds no
  // scripts at this point.
  const std::string missing = folder.path("missing.scn");
  const std::string empty = folder.path("");
  EXPECT_EQ(ScriptFolder::run({missing, empty}).output,
            fmt::format("== {0}\nERROR {0}:0: cannot be read\n== {0}: 0 passed, 1 failed\n"
                        "== {1}\nERROR {1}:0: a folder without .scn scripts\n"
                        "== {1}: 0 passed, 1 failed\n0 passed, 2 failed\n",
                        missing, empty));
}

// A folder runs its scripts in name order, and nothing else of it.
TEST(RunnerScenes, AFolderRunsItsScriptsInNameOrder) {
  ScriptFolder folder;
  // The file b.scn is written first, so that the order of writing cannot pass for name order.
  const std::string b = folder.write("b.scn", "expect engine.frame == 1\n");
  const std::string a = folder.write("a.scn", "expect engine.frame == 0\n");
  folder.write("notes.txt", "not a script\n");
  // The single argument is the folder, yet each script in it gets a heading and total as if it had
  // been given by itself. The text file leaves no trace in the output.
  EXPECT_EQ(ScriptFolder::run({folder.path("")}).output,
            fmt::format("== {0}\n== {0}: 1 passed, 0 failed\n"
                        "== {1}\nFAIL {1}:1: expect engine.frame == 1 (got 0)\n"
                        "== {1}: 0 passed, 1 failed\n1 passed, 1 failed\n",
                        a, b));
}

TEST(RunnerServices, SimulatedServiceVerbsRejectBadArguments) {
  // The accepted outcomes depend on the step: a load takes ok or fail, a show takes complete, skip
  // or fail. A delay needs the word after and a number that is not negative.
  const struct {
    const char* line;
    const char* message;
  } cases[] = {
      {"network maybe", "network: expects on or off, got maybe"},
      {"remote origin far", "remote: expects remote or cached or default, got far"},
      {"remote int Lives many", "remote: expects a value (a whole number), got many"},
      {"ads fourth init ok", "ads: expects first or second or third, got fourth"},
      {"ads first video load ok", "expects banner or interstitial or rewarded or appopen"},
      {"ads first banner show ok", "ads: expects complete or skip or fail, got ok"},
      {"ads first banner load complete", "ads: expects ok or fail, got complete"},
      {"ads first init ok after", "ads: expects seconds after \"after\""},
      {"ads first init ok after -1", "ads: a delay cannot be negative"},
      {"ads first init ok later", "ads: does not take later"},
      {"expect ads first banner views == 1",
       "expects shows or loads or requests or request, got views"},
      {"expect ads first banner shows contains 1",
       "expects a comparison (== != < <= > >=), got contains"},
  };
  ScriptFolder folder;
  for (const auto& c : cases) {
    // The second line would print a FAIL if it ran, so the total of one failure also shows that a
    // bad argument ends the script.
    const auto outcome = folder.runText(fmt::format("{}\nexpect engine.frame == 1\n", c.line));
    EXPECT_TRUE(outcome.output.starts_with(fmt::format("ERROR {}:1: ", folder.path("t.scn"))))
        << outcome.output;
    EXPECT_NE(outcome.output.find(c.message), std::string::npos) << c.line << "\n"
                                                                 << outcome.output;
    EXPECT_TRUE(outcome.output.ends_with("\n0 passed, 1 failed\n")) << outcome.output;
  }
}

TEST(RunnerServices, ExpectAdsCountsWhatTheSimulatedNetworksDid) {
  ScriptFolder folder;
  // Neither line needs a scene: the counts can be read before start and are 0 until a network has
  // done something.
  const auto outcome = folder.runText(
      "expect ads first rewarded shows == 0\n"
      "expect ads third appopen loads >= 1\n");
  EXPECT_EQ(outcome.output, fmt::format("FAIL {}:2: expect ads third appopen loads >= 1 (got 0)\n"
                                        "1 passed, 1 failed\n",
                                        folder.path("t.scn")));
}

TEST(RunnerServices, FillTheWorldsSimulatedServices) {
  using platform::AdFormat;
  using platform::AdOutcome;
  engine::WorldConfig config;
  config.modules = engine::linkedModules();
  engine::World world(config);
  // Calls a setup function the way a script line would: the words after the verb are split into
  // tokens and handed over with the services of this world. The verb's own name does not matter
  // here, as no line is meant to be refused.
  const auto apply = [&](void (*setUp)(const ServiceSetUps&, Args&), const char* line) {
    const std::vector<Token> tokens = lexLine(line);
    Args args("verb", tokens);
    setUp(setUpsOf(world), args);
  };
  apply(setUpNetwork, "off");
  apply(setUpRemote, "origin default");
  apply(setUpRemote, "int Lives 3");
  apply(setUpRemote, "bool Sale true");
  apply(setUpAds, "second init never");
  apply(setUpAds, "second rewarded show skip after 2.5");
  apply(setUpRemote, "core fail");
  apply(setUpRemote, "signin fail");
  EXPECT_TRUE(world.service<platform::ServicesCore>().setUp.fails);
  EXPECT_TRUE(world.service<platform::AnonymousSignIn>().setUp.fails);
  EXPECT_FALSE(world.service<platform::Reachability>().isReachable());
  // A reference, not a copy: the last check reads through it to see that clear emptied the values.
  const auto& remote = world.service<platform::RemoteConfigService>().setUp;
  EXPECT_EQ(remote.origin, platform::RemoteConfigService::Origin::Default);
  EXPECT_EQ(std::get<int64_t>(remote.values.at("Lives")), 3);
  EXPECT_TRUE(std::get<bool>(remote.values.at("Sale")));
  auto& ads = world.service<platform::SimulatedAdNetworks>();
  const platform::AdNetworkSetup& second = ads.of(platform::AdNetwork::Second);
  EXPECT_EQ(second.init.outcome, AdOutcome::Never);
  // No delay was given with "never", so the preset 0.1 s stays; a command changes only what it
  // names.
  EXPECT_DOUBLE_EQ(second.init.after, 0.1);
  EXPECT_EQ(second.showOf(AdFormat::Rewarded).outcome, AdOutcome::Skip);
  EXPECT_DOUBLE_EQ(second.showOf(AdFormat::Rewarded).after, 2.5);
  // Setting the rewarded show left the banner of the same network at its presets, and the first
  // network is untouched too.
  EXPECT_EQ(second.showOf(AdFormat::Banner).outcome, AdOutcome::Complete);
  EXPECT_DOUBLE_EQ(second.loadOf(AdFormat::Banner).after, 0.5);
  EXPECT_EQ(ads.of(platform::AdNetwork::First).init.outcome, AdOutcome::Ok);
  apply(setUpRemote, "clear");
  EXPECT_TRUE(remote.values.empty());
}

// Restart replaces the world, so anything set up before it has to be carried over for the script
// to go on under the same conditions.
TEST(RunnerRestart, CarriesTheContentAndTheSimulatedServicesIntoTheFreshWorld) {
  ScriptFolder folder;
  // The second start names no scene and opens the first of the content. It is Demo only if the
  // test content came through the restart, since the game's own content has no such scene.
  const std::string file = folder.write("t.scn", fmt::format("content {}\n"
                                                             "network off\n"
                                                             "remote int Lives 3\n"
                                                             "ads second init never\n"
                                                             "start\n"
                                                             "restart\n"
                                                             "start\n"
                                                             "expect engine.scene == \"Demo\"\n",
                                                             kTestContent));
  std::ostringstream out;
  // The script is run directly, not through the folder, so that its world is still there to look
  // at afterwards.
  Script script(out, file, RunOptions{});  // the game's content unless the script names one
  const Tally tally = script.run();
  // Headings and totals are printed by whoever runs the scripts; a Script alone writes nothing
  // when all goes well and returns its tally.
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(tally.passed, 1);
  // Taken only after run, because the restart inside it puts a new world in place of the first.
  engine::World& world = script.world();
  EXPECT_FALSE(world.service<platform::Reachability>().isReachable());
  const auto& remote = world.service<platform::RemoteConfigService>().setUp;
  EXPECT_EQ(std::get<int64_t>(remote.values.at("Lives")), 3);
  const auto& ads = world.service<platform::SimulatedAdNetworks>();
  // Networks are stored in order from 0, so index 1 is the one scripts call "second".
  EXPECT_EQ(ads.setUp.networks[1].init.outcome, platform::AdOutcome::Never);
}

}  // namespace
}  // namespace mechshift
