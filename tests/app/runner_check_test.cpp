// A script is read whole before it runs, and names that do not exist get the nearest ones.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "tests/app/script_folder.h"

namespace mechshift {
namespace {

// The first line would fail if it ran: a mistake further down stops the script before it.
TEST(RunnerCheck, AMistakeAnywhereStopsTheScriptBeforeItsFirstLine) {
  // Columns and characters count from 1. In "expect DemoCounter.count == 1 junk" the value 1
  // stands at column 29 and junk at 31; the path "DemoCounter." has 12 characters, so the missing
  // member name is reported at 13. The store's whole numbers are 32-bit, so 3000000000 is refused
  // for being above 2147483647.
  const struct {
    const char* line;
    const char* message;
  } cases[] = {
      {"expct DemoCounter.count == 1", "unknown command expct (did you mean \"expect\"?)"},
      {"step -1", "step: cannot run a negative number of frames"},
      {"step x", "step: expects a number of frames (a whole number), got x"},
      {"say \"never closed", "column 5: a quote that is never closed"},
      {"expect DemoCountr.count == 1",
       "no type named \"DemoCountr\" (did you mean \"DemoCounter\"?)"},
      {"set /Canvas:Buton.interactable false",
       "no type named \"Buton\" (did you mean \"Button\"?)"},
      {"expect store Coins == {DemoCounter.}",
       "bad value path \"DemoCounter.\" at character 13: expected a member name after \".\""},
      {"say \"count: {DemoCountr.count}\"",
       "no type named \"DemoCountr\" (did you mean \"DemoCounter\"?)"},
      {"ads first banner load maybe", "ads: expects ok or fail, got maybe"},
      {"remote core down", "remote: expects fail or ok, got down"},
      {"load speed 0", "load: a load speed is above 0 and at most 1"},
      {"mark now", "mark: does not take now"},
      // What follows expect and until, and store's values.
      {"expect store Coins ~~ 3",
       "expect: expects a comparison (== != < <= > >= contains), got ~~"},
      {"expect log count \"a\" maybe 2",
       "expect: expects a comparison (== != < <= > >=), got maybe"},
      {"expect log count 3 == 1", "expect: expects a quoted text, got 3"},
      {"expect url \"a\" now", "expect: does not take now"},
      {"expect played order", "expect: played order: expects two clips or more"},
      {"expect played Click count contains 1",
       "expect: expects a comparison (== != < <= > >=), got contains"},
      {"expect played Click loud", "expect: does not take loud"},
      {"expect objects Canvas >", "expect: expects a value to compare with"},
      {"expect copies", "expect: expects a template name"},
      {"expect ads first banner onscreen", "expect: expects a comparison (== != < <= > >=)"},
      {"expect ads first rewarded views == 1",
       "expect: expects shows or loads or requests or request, got views"},
      {"expect ads first rewarded request extra npa",
       "expect: expects a comparison (== != < <= > >= contains)"},
      {"expect DemoCounter.count", "expect: expects a comparison (== != < <= > >= contains)"},
      {"expect DemoCounter.count == 1 junk",
       "arithmetic: junk at column 31 expected + - * / or the end"},
      {"expect DemoCounter.count == ( 1 + {engine.frame}",
       "arithmetic: a \"(\" at column 29 is never closed"},
      {"expect DemoCounter.count == \"a\" * 2",
       "arithmetic: \"a\" at column 29 is \"a\", not a number"},
      {"expect", "expect: expects what to check"},
      {"until DemoCounter.count > within 5", "until: expects a value to compare with"},
      {"until", "until: expects what to wait for, as after expect"},
      {"until DemoCounter.count == 1 within x", "until: expects seconds after within, got x"},
      {"until DemoCounter.count == 1 within -1", "until: seconds cannot be negative"},
      {"until store Coins present 1", "until: does not take 1"},
      {"store int Coins 1.5", "store: expects a whole number that fits the store, got 1.5"},
      {"store int Coins 3000000000",
       "store: expects a whole number that fits the store, got 3000000000"},
      {"store int Coins \"3\"", "store: expects a whole number that fits the store, got \"3\""},
      {"store int Coins", "store: expects a whole number"},
      {"store str Name 3", "store: expects a quoted text, got 3"},
      {"store clear now", "store: does not take now"},
  };
  ScriptFolder folder;
  for (const auto& c : cases) {
    // The faulty line is always the fourth. The first line would print a FAIL at frame 0 if it
    // were run. The row goes in as a format argument, so braces of its own, as in {DemoCounter.},
    // reach the script unchanged.
    const auto outcome =
        folder.runText(fmt::format("expect engine.frame == 1\nstart\nstep\n{}\n", c.line));
    EXPECT_EQ(outcome.output,
              fmt::format("ERROR {}:4: {}\n0 passed, 1 failed\n", folder.path("t.scn"), c.message))
        << c.line;
  }
}

// What the check must let through: store keys as written, braces doubled, "/" dividing.
TEST(RunnerCheck, LetsThroughWhatOnlyLooksLikeAPath) {
  ScriptFolder folder;
  // In a store command {x} is the key itself, braces included, and 8 / 2 is worked out to 4 before
  // comparing. The right-hand {engine.frame} is a path and is replaced by its value, both as a
  // number for Frames and inside the quoted text for Said.
  const auto outcome = folder.runText(
      "store int {x} 4\n"
      "expect store {x} == 8 / 2\n"
      "say \"{{literal} and {engine.frame}\"\n"
      // Only the form of a right side is read first: 6 / 1 - 6 at frame 0, never a division by 0.
      "expect engine.frame == 6 / ( {engine.frame} + 1 ) - 6\n"
      "store int Frames {engine.frame}\n"
      "store str Said \"{engine.frame}\"\n"
      "until store Said == \"0\" within 1\n");
  // The three passes are the two expects and the until; store and say are not counted. In the
  // printed text "{{" became one brace, and the lone closing brace was kept as it is.
  EXPECT_EQ(outcome.output, "{literal} and 0\n3 passed, 0 failed\n");
}

// Suggestions are drawn from whatever the name was looked up in: members of a type, objects in the
// loaded scene, members of engine, members of a nested table, or scenes of the build.
TEST(RunnerCheck, UnknownNamesGetTheNearestThatExist) {
  const struct {
    const char* line;
    const char* message;
  } cases[] = {
      {"expect DemoCounter.cont == 1", "(did you mean \"count\"?)"},
      {"expect /Canvas/PlusButon.active == true",
       "no object at /Canvas/PlusButon (did you mean \"PlusButton\"?)"},
      {"expect /Canvs.active == true", "no object at /Canvs (did you mean \"Canvas\"?)"},
      {"expect engine.tiem == 0", "engine has no member \"tiem\" (did you mean \"time\"?)"},
      {"expect DemoCounter.table.levles.count == 1", "(did you mean \"levels\"?)"},
      {"start Demmo", "no scene named \"Demmo\" in build main (did you mean \"Demo\"?)"},
  };
  ScriptFolder folder;
  for (const auto& c : cases) {
    // The scene is started first, so that the object paths have live objects to be looked up among
    // and compared with.
    const auto outcome = folder.runText(fmt::format("start\n{}\n", c.line));
    // Only a fragment is searched for. The rows for "cont" and "levles" pin down just the
    // suggestion and leave the rest of the message free.
    EXPECT_NE(outcome.output.find(c.message), std::string::npos) << c.line << "\n"
                                                                 << outcome.output;
  }
}

TEST(RunnerCheck, SayPrintsEnumsByName) {
  ScriptFolder folder;
  // A bare value and one inside quotes print alike, and the arguments of say are joined by a
  // space. A script with nothing to check ends with 0 passed and 0 failed, which is not an error.
  EXPECT_EQ(folder.runText("start\nsay {DemoCounter.mode} \"is {DemoCounter.mode}\"\n").output,
            "Idle (0) is Idle (0)\n0 passed, 0 failed\n");
}

}  // namespace
}  // namespace mechshift
