// The checks of what a tester sees, failing where they must, on the game's own content.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "tests/app/script_folder.h"

namespace mechshift {
namespace {

// The gameplay scene of level 1 behind a bare ad service, the objective closed a frame ago.
const std::string kGameplay =
    "store int Mode 1\n"
    "store int Level 1\n"
    "start " MECHSHIFT_TEST_DIR
    "/scenarios/files/boot.json\n"
    "until engine.scene == \"Gameplay\" within 1\n"
    "step\n"
    "press /GameManager/Canvas/ObjectivePanel/OkButton\n"
    "step\n";
constexpr int kGameplayLines = 7;

// The FAIL lines of the checks after the set-up, by their line from the set-up's end.
std::string fails(const ScriptFolder& folder, int checks,
                  std::vector<std::pair<int, std::string>> lines) {
  // Lines must be given in script order, as they are joined as they come and compared with the
  // whole output.
  std::string out;
  for (const auto& [line, text] : lines) {
    out += fmt::format("FAIL {}:{}: {}\n", folder.path("t.scn"), kGameplayLines + line, text);
  }
  const int failed = static_cast<int>(lines.size());
  // The extra one is a pass from the set-up, whose until waits for a condition and counts as a
  // check. Six checks that all fail give 6 + 1 - 6 = 1 passed, 6 failed.
  return out + fmt::format("{} passed, {} failed\n", checks + 1 - failed, failed);
}

// Each check asks for something the scene does not have, and the report must show the real value
// after "got". Six FAIL lines in a row also show that a failed check does not stop the script.
TEST(RunnerForms, AnimatorCountsAndCopiesFailOnAWrongValue) {
  ScriptFolder folder;
  const auto outcome = folder.runGameText(
      kGameplay +
      "expect /Enemies/Robot1:Animator.triggers.Shoot == 2\n"
      "expect /Enemies/Robot1:Animator.parameters.Attack == false\n"
      "expect /GameManager/Forms/Robot:Animator.layers[1].state == \"PowerPunch\"\n"
      "expect /GameManager/Forms/Robot:Animator.layers[2].weight > 0\n"
      "expect copies EnemyRobot == 15\n"
      "expect objects Robot1 != 1\n");
  EXPECT_EQ(outcome.output,
            fails(folder, 6,
                  {{1, "expect /Enemies/Robot1:Animator.triggers.Shoot == 2 (got 1)"},
                   {2, "expect /Enemies/Robot1:Animator.parameters.Attack == false (got true)"},
                   {3,
                    "expect /GameManager/Forms/Robot:Animator.layers[1].state == \"PowerPunch\" "
                    "(got \"Ready\")"},
                   {4, "expect /GameManager/Forms/Robot:Animator.layers[2].weight > 0 (got 0)"},
                   {5, "expect copies EnemyRobot == 15 (got 16)"},
                   {6, "expect objects Robot1 != 1 (got 1)"}}));
}

// Names a controller lacks get the names it has; a layer is read, never written.
TEST(RunnerForms, AnimatorMembersRefuseWrongNamesAndWrites) {
  // A message is a piece to look for, so it may leave out the start of the full text, as the last
  // one does.
  const struct {
    const char* line;
    const char* message;
  } cases[] = {
      {"expect /Enemies/Robot1:Animator.parameters.Atack == true",
       "/Enemies/Robot1:Animator.parameters has no entry \"Atack\" (did you mean \"Attack\"?)"},
      {"expect /Enemies/Robot1:Animator.triggers.Walk == 0",
       "/Enemies/Robot1:Animator.triggers has no entry \"Walk\""},
      {"set /Enemies/Robot1:Animator.layers[0].weight 0.5",
       "/Enemies/Robot1:Animator.layers[0].weight is read only"},
      {"expect /Enemies/Robot1:Animator.layers[0].wieght == 1", "(did you mean \"weight\"?)"},
  };
  ScriptFolder folder;
  for (const auto& c : cases) {
    const auto outcome = folder.runGameText(kGameplay + c.line + "\n");
    // The case is the first line after the set-up, so an error in the set-up itself would not
    // match this text.
    const std::string error =
        fmt::format("ERROR {}:{}: ", folder.path("t.scn"), kGameplayLines + 1);
    EXPECT_NE(outcome.output.find(error), std::string::npos) << outcome.output;
    EXPECT_NE(outcome.output.find(c.message), std::string::npos) << c.line << "\n"
                                                                 << outcome.output;
  }
}

TEST(RunnerForms, SoundsFailOnAWrongCountOrOrder) {
  ScriptFolder folder;
  const auto outcome = folder.runGameText(
      "start Menu\n"
      "step\n"
      "set /MenuSounds.mute true\n"
      "call AudioScript.PlayClickSound\n"
      "call AudioScript.PlayStarSound\n"
      "mark\n"
      "call AudioScript.PlayStarSound\n"
      "call AudioScript.PlayClickSound\n"
      "expect played menu_click audible\n"
      "expect played menu_click audible count == 1\n"
      "expect played order menu_click menu_star\n"
      "expect played order menu_star menu_arrow\n");
  const std::string f = folder.path("t.scn");
  EXPECT_EQ(outcome.output,
            fmt::format("FAIL {0}:9: expect played menu_click audible (got 0 audible plays)\n"
                        "FAIL {0}:10: expect played menu_click audible count == 1 (got 0)\n"
                        "FAIL {0}:11: expect played order menu_click menu_star (got menu_star "
                        "menu_click)\n"
                        "FAIL {0}:12: expect played order menu_star menu_arrow (got menu_star)\n"
                        "0 passed, 4 failed\n",
                        f));
}

TEST(RunnerForms, AdRequestsExtrasAndBannersFailOnAWrongValue) {
  ScriptFolder folder;
  const auto outcome = folder.runGameText(
      "remote bool Ads_enabled true\n"
      "remote int Marlin_init_priority 0\n"
      "remote int Tarpon_init_priority 1\n"
      "remote int GrouperAds_init_priority 2\n"
      "store int GDPRShown 1\n"
      "start\n"
      "step\n"
      "call AdsPluginScript.RequestInterstitial\n"
      "advance 4\n"
      "call AdsPluginScript.ShowInterstitial\n"
      "call AdsPluginScript.ShowInterstitial\n"
      "expect ads first interstitial requests == 2\n"
      "expect ads first interstitial request extra npa == \"0\"\n"
      "expect ads first interstitial request extra nope == \"1\"\n"
      "call AdsPluginScript.RequestBannerTopLeft\n"
      "expect ads first banner position == TopRight\n"
      "expect ads first banner onscreen == true\n");
  const std::string f = folder.path("t.scn");
  EXPECT_EQ(
      outcome.output,
      fmt::format("FAIL {0}:12: expect ads first interstitial requests == 2 (got 1)\n"
                  "FAIL {0}:13: expect ads first interstitial request extra npa == \"0\" "
                  "(got \"1\")\n"
                  "FAIL {0}:14: expect ads first interstitial request extra nope == \"1\" "
                  "(got none)\n"
                  "FAIL {0}:16: expect ads first banner position == TopRight (got TopLeft (1))\n"
                  "FAIL {0}:17: expect ads first banner onscreen == true (got false)\n"
                  "0 passed, 5 failed\n",
                  f));
}

TEST(RunnerForms, LogCountsListenersAndArithmeticFailOnAWrongValue) {
  ScriptFolder folder;
  const auto outcome = folder.runText(
      "start\n"
      "call DemoCounter.Add 2\n"
      "call DemoCounter.Complain \"Ads: no fill\"\n"
      "call DemoCounter.Complain \"Ads: no fill again\"\n"
      "expect log count contains \"no fill\" == 1\n"
      "expect /Canvas/PlusButton:Button.onClick.listeners == 2\n"
      "expect DemoCounter.count == ({DemoCounter.count} + 1) * 2\n"
      "expect /Canvas/CountLabel.text == \"Count: {DemoCounter.count}\"\n"
      "expect DemoCounter.count == 10 / 5\n"
      "expect DemoCounter.count == 1 + 2 * 3 - 5\n");
  const std::string f = folder.path("t.scn");
  // Doubled braces are how fmt writes a single one. A FAIL line repeats the substitution as the
  // script has it, not its value.
  EXPECT_EQ(
      outcome.output,
      fmt::format("FAIL {0}:5: expect log count contains \"no fill\" == 1 (got 2)\n"
                  "FAIL {0}:6: expect /Canvas/PlusButton:Button.onClick.listeners == 2 (got 1)\n"
                  "FAIL {0}:7: expect DemoCounter.count == ({{DemoCounter.count}} + 1) * 2 "
                  "(got 2)\n"
                  "FAIL {0}:8: expect /Canvas/CountLabel.text == \"Count: {{DemoCounter.count}}\" "
                  "(got \"Count: 0\")\n"
                  "2 passed, 4 failed\n",
                  f));
}

// An expression without a result ends in ERROR, not FAIL, as there is nothing to compare with. The
// last case starts from the largest signed 64-bit number, which can still be read; adding 1 must
// be reported, not wrapped round.
TEST(RunnerForms, ArithmeticThatCannotBeWorkedOutIsAnError) {
  const struct {
    const char* right;
    const char* message;
  } cases[] = {
      {"1 / 0", "arithmetic: division by 0"},
      {"( 1 + 2", "is never closed"},
      {"1 + \"two\"", "is \"two\", not a number"},
      {"1 +", "arithmetic: expected a number or a {VALUE-PATH} at the end"},
      {"9223372036854775807 + 1", "arithmetic: a whole number beyond 64 bits"},
  };
  ScriptFolder folder;
  for (const auto& c : cases) {
    const auto outcome =
        folder.runText(fmt::format("start\nexpect DemoCounter.count == {}\n", c.right));
    EXPECT_NE(outcome.output.find(fmt::format("ERROR {}:2: ", folder.path("t.scn"))),
              std::string::npos)
        << outcome.output;
    EXPECT_NE(outcome.output.find(c.message), std::string::npos) << c.right << "\n"
                                                                 << outcome.output;
  }
}

}  // namespace
}  // namespace mechshift
