/*
 * Runs short scripts through the script runner and compares its printed report and exit status
 * with what is expected. ScriptFolder writes the scripts to a folder of their own, runs them on
 * the test content and hands back both. A failed check prints a FAIL line with the value found and
 * lets the script go on; an error prints an ERROR line, ends that script and counts as one
 * failure. Either makes the status 1. Expected line numbers count the script's lines from 1, so a
 * command added to a script moves them.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "tests/app/script_folder.h"

namespace mechshift {
namespace {

TEST(RunnerReport, FailLineShowsTheCommandAsWrittenAndWhatWasFound) {
  ScriptFolder folder;
  const auto outcome = folder.runText(
      "start\n"
      "expect   DemoCounter.count == 3   # wrong on purpose\n"
      "expect DemoCounter.count == 0\n"
      "expect /Canvas/CountLabel.text == \"Count: 9\"\n"
      "expect DemoCounter.mode == Done\n");
  const std::string f = folder.path("t.scn");
  EXPECT_EQ(outcome.output,
            fmt::format("FAIL {0}:2: expect   DemoCounter.count == 3 (got 0)\n"
                        "FAIL {0}:4: expect /Canvas/CountLabel.text == \"Count: 9\" (got \"Count: "
                        "0\")\n"
                        "FAIL {0}:5: expect DemoCounter.mode == Done (got Idle (0))\n"
                        "1 passed, 3 failed\n",
                        f));
  // The status is a flag, not a count: three failures still give 1.
  EXPECT_EQ(outcome.status, 1);
}

// The failing script stands in the middle of the mixed run, so the last one proves that a failure
// does not keep later scripts from running. With several scripts each gets a heading and its own
// counts, which are then added up: 1 + 0 + 1 passed, 0 + 1 + 0 failed. An empty list is a success
// with zero counts.
TEST(RunnerReport, SummaryCountsOverAllScriptsAndSetsTheExitStatus) {
  ScriptFolder folder;
  const std::string good = folder.write("good.scn", "expect engine.frame == 0\nstep\n");
  const std::string also = folder.write("also.scn", "step 2\nexpect engine.frame == 2\n");
  const std::string bad = folder.write("bad.scn", "expect engine.frame == 1\n");
  EXPECT_EQ(ScriptFolder::run({good, also}).status, 0);
  const auto mixed = ScriptFolder::run({good, bad, also});
  EXPECT_EQ(mixed.output, fmt::format("== {0}\n== {0}: 1 passed, 0 failed\n"
                                      "== {1}\nFAIL {1}:1: expect engine.frame == 1 (got 0)\n"
                                      "== {1}: 0 passed, 1 failed\n"
                                      "== {2}\n== {2}: 1 passed, 0 failed\n"
                                      "2 passed, 1 failed\n",
                                      good, bad, also));
  EXPECT_EQ(mixed.status, 1);
  EXPECT_EQ(ScriptFolder::run({}).output, "0 passed, 0 failed\n");
  EXPECT_EQ(ScriptFolder::run({}).status, 0);
}

// The second script runs in the same call and must find nothing the first one left behind.
// totalAdds can be read while no DemoCounter exists, so it has to be reset apart from the objects.
// All six passes come from the second script, and the newline before the 6 keeps a number such as
// 16 from matching.
TEST(RunnerReport, EachScriptStartsInAFreshWorld) {
  ScriptFolder folder;
  const std::string first = folder.write(
      "first.scn", "store int Coins 5\nstart\ncall DemoCounter.Add 2\nstep 3\nseed 9\n");
  const std::string second = folder.write("second.scn",
                                          "expect store Coins absent\n"
                                          "expect engine.frame == 0\n"
                                          "expect engine.scene == none\n"
                                          "expect engine.clock == \"2026-01-01T00:00:00Z\"\n"
                                          "expect DemoCounter.exists == false\n"
                                          "expect DemoCounter.totalAdds == 0\n");
  EXPECT_TRUE(ScriptFolder::run({first, second}).output.ends_with("\n6 passed, 0 failed\n"));
}

TEST(RunnerErrors, ErrorLinesOfGameCodeNeverStopAScript) {
  ScriptFolder folder;
  const auto outcome = folder.runText(
      "start\n"
      "call DemoCounter.Complain \"Ads: no fill\"\n"
      "step\n"
      "expect log \"Ads: no fill\"\n"
      "call DemoCounter.Open \"Nowhere\"   # an engine error: no such scene\n"
      "expect DemoCounter.count == 99\n");
  EXPECT_EQ(outcome.output, fmt::format("ERROR {}:5: no scene named \"Nowhere\" in build main\n"
                                        "1 passed, 1 failed\n",
                                        folder.path("t.scn")));
}

TEST(RunnerErrors, AnErrorStopsTheScriptAndCountsOneFailure) {
  const struct {
    const char* line;
    const char* message;
  } cases[] = {
      {"frobnicate 3", "unknown command frobnicate"},
      {"3 step", "unknown command 3"},
      {"\"step\"", "unknown command \"step\""},
      {"say \"open", "column 5: a quote that is never closed"},
      {"expect /Nope.name == 1", "/Nope.name names nothing: no object at /Nope"},
      {"expect Nope.x == 1", "no type named \"Nope\""},
      {"expect DemoCounter.count ~ 3", "expects a comparison (== != < <= > >= contains), got ~"},
      {"expect DemoCounter.count == 3 4", "arithmetic: 4 at column 31 expected + - * / or the end"},
      {"expect DemoCounter.count", "expect: expects a comparison (== != < <= > >= contains)"},
      {"expect played click count", "expect: expects a comparison"},
      {"expect played click count == x", "expect: expects a count, got x"},
      {"expect /Canvas/CountLabel.text < \"b\"", "cannot be ordered"},
      {"seed abc", "seed: expects a seed (a whole number), got abc"},
      {"seed -1", "seed: a seed cannot be negative"},
      {"step -1", "step: cannot run a negative number of frames"},
      {"step 1.5", "step: expects a number of frames (a whole number), got 1.5"},
      {"advance", "advance: expects seconds of real time"},
      {"clock 2026-13-01T00:00:00Z", "clock: \"2026-13-01T00:00:00Z\" is no time"},
      {"frame 0", "frame: a frame must last longer than 0 seconds"},
      {"frame 1.5e8", "frame: a frame may last 1e+08 seconds at most"},
      {"store int Coins \"x\"", "store: expects a whole number that fits the store, got \"x\""},
      {"store int Coins 99999999999", "store: expects a whole number that fits the store"},
      {"store put K 1", "store: expects int or str or delete or clear, got put"},
      {"store str Name 3", "store: expects a quoted text, got 3"},
      {"key back sideways", "key: expects down or up, got sideways"},
      {"key home down", "key: expects back, got home"},
      {"axis Horizontal fast", "axis: expects the axis value, got fast"},
      {"set /Canvas.childCount 3", "/Canvas.childCount cannot be set"},
      {"set DemoCounter.count", "set: expects a value"},
      {"call DemoCounter.Add \"x\"", "call: Add: expected a number, got \"x\""},
      {"call DemoCounter.Add", "call: Add: expects 1 argument(s), got 0"},
      {"call DemoCounter.Nope", "call: DemoCounter has no operation Nope"},
      {"call /Canvas/CountLabel.Add 1",
       "/Canvas/CountLabel has no component with an operation Add"},
      {"call Add", "call: expects TARGET.METHOD, got Add"},
      {"call ParticleEffect.Play", "ParticleEffect names nothing: no live ParticleEffect"},
      {"call Slider.Add 1", "call: Slider has no operation Add"},
      {"press /Canvas/CountLabel", "press: /Canvas/CountLabel has no Button"},
      {"press /Canvas/Nope", "/Canvas/Nope names nothing"},
      {"contact start /Player /Coin", "contact: expects enter, got start"},
      {"collide /Player", "collide: expects the second object"},
      {"start Nowhere", "no scene named \"Nowhere\" in build main"},
      {"content .", "content: comes before the first start"},
      {"content nowhere", "content: no folder \"nowhere\" beside the script"},
      {"restart now", "restart: does not take now"},
      {"destroy", "destroy: expects the path of an object or a component"},
      {"destroy /Nope", "/Nope names nothing"},
      {"destroy engine", "engine names no object nor component"},
      {"destroy DemoCounter.spark", "/Spark: a template cannot be destroyed, only its copies"},
      {"start nowhere.json", "start: no scene file \"nowhere.json\" here nor beside the script"},
      {"build third",
       "build: " MECHSHIFT_TEST_DIR "/content/builds.json: no build named \"third\""},
      {"until DemoCounter.count == 1 within -2", "until: seconds cannot be negative"},
      {"until", "until: expects what to wait for"},
      {"expect log count \"x\" contains 1", "expects a comparison (== != < <= > >=), got contains"},
      {"expect played", "expect: expects a clip name"},
      {"expect url Site", "expect: expects a quoted text, got Site"},
      {"set DemoCounter.count 2147483648",
       "DemoCounter.count: expected a whole number from -2147483648 to 2147483647, got "
       "2147483648"},
      {"call DemoCounter.Add -3e9", "call: Add: expected a whole number from"},
  };
  ScriptFolder folder;
  const std::string f = folder.path("t.scn");
  for (const auto& c : cases) {
    const auto outcome =
        folder.runText(fmt::format("start\n{}\nexpect DemoCounter.count == 99\n", c.line));
    const std::string prefix = fmt::format("ERROR {}:2: ", f);
    // The error must be the first thing printed, so neither start nor the command may write
    // anything before it.
    EXPECT_TRUE(outcome.output.starts_with(prefix)) << c.line << "\n" << outcome.output;
    EXPECT_NE(outcome.output.find(c.message), std::string::npos) << c.line << "\n"
                                                                 << outcome.output;
    // The script stopped: line 3 would have failed.
    EXPECT_EQ(outcome.output.find("FAIL"), std::string::npos) << c.line << "\n" << outcome.output;
    // The error itself is the one failure counted.
    EXPECT_TRUE(outcome.output.ends_with("\n0 passed, 1 failed\n")) << outcome.output;
    EXPECT_EQ(outcome.status, 1);
  }
}

// Summed long frames bring real time where a millisecond frame is lost in rounding: a wait for
// time to pass fails there, rather than run for ever.
TEST(RunnerErrors, AWaitFailsWhenFramesNoLongerMoveRealTime) {
  // 100000 frames of 1e8 seconds, the longest allowed, bring real time to 1e13 seconds. Doubles of
  // that size lie about 0.002 apart, so adding 0.0001 rounds back to the same value. Neither wait
  // could then end: advance needs one more second, and the until has a condition that does not
  // come true and a limit that would not run out.
  ScriptFolder folder;
  for (const char* wait : {"advance 1", "until DemoCounter.count == 99 within 1"}) {
    const auto outcome =
        folder.runText(fmt::format("start\nframe 1e8\nstep 100000\nframe 0.0001\n{}\n", wait));
    // The message names the command that waits, so the expected text takes the wait up to its
    // first space: "advance" or "until".
    EXPECT_NE(outcome.output.find(fmt::format(
                  "ERROR {}:5: {}: a frame of 0.0001 s no longer moves real time, which stands at "
                  "1e+13 s",
                  folder.path("t.scn"),
                  std::string_view(wait).substr(0, std::string_view(wait).find(' ')))),
              std::string::npos)
        << outcome.output;
    EXPECT_EQ(outcome.status, 1);
  }
}

}  // namespace
}  // namespace mechshift
