/*
 * Runs the command line in process and looks at what a shell would see: the status, standard
 * output and standard error. Each test passes its words to commandLine, which builds an argv and
 * catches both streams in strings. Successful commands must leave standard error empty, and
 * failing ones must leave standard output empty. Scripts and broken scene files are written to a
 * ScriptFolder, while kTestContent supplies the demo scenes and the build named "second".
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/cli.h"
#include "tests/app/script_folder.h"

namespace mechshift {
namespace {

struct Result {
  int status;
  std::string out;
  std::string err;
};

// The program name goes in first, because argv[0] is not an argument. The pointers in argv point
// into the strings of words, so words must not change once they are taken; having it by value also
// gives data() the writable characters argv needs.
Result commandLine(std::vector<std::string> words) {
  words.insert(words.begin(), "mechshift");
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  std::ostringstream out, err;
  const int status = runCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
  return {status, out.str(), err.str()};
}

// Each row needs only one fragment of the output to be present. The rows also cover --content
// before and after the scene name, a scene named by its alias or by a file path, and help ending
// with status 0.
TEST(RunnerCommandLine, ListsBuildsAndPrintsSceneTrees) {
  const struct {
    std::vector<std::string> words;
    const char* shown;
  } cases[] = {
      {{"--help"}, "Subcommands:"},
      {{"run", "--help"}, "--content"},
      {{"play", "-h"}, "--levels"},
      {{"scenes", "--content", kTestContent},
       "  0  Demo             scenes/demo.json  aliases: DemoAlias"},
      {{"scenes", "--build", "second", "--content", kTestContent},
       "  0  Menu             scenes/menu.json  aliases: Start"},
      {{"tree", "Demo", "--content", kTestContent},
       "  PlusButton  [active]  tag Untagged  layer 0"},
      {{"tree", "--content", kTestContent, "DemoAlias"},
       "          -> /Manager:DemoCounter.Add(1)"},
      {{"tree", "Menu", "--build", "second", "--content", kTestContent}, "    :Button"},
      {{"tree", MECHSHIFT_TEST_DIR "/scenarios/files/loose.json", "--content", kTestContent},
       "      count = 77"},
      {{"tree", "Demo", "--ops", "--content", kTestContent}, "      Add(int)\n"},
      {{"tree", "Demo", "--ops", "--content", kTestContent}, "      static "},
  };
  for (const auto& c : cases) {
    const Result r = commandLine(c.words);
    EXPECT_EQ(r.status, 0) << c.words.front() << r.err;
    EXPECT_NE(r.out.find(c.shown), std::string::npos) << c.words.front() << "\n" << r.out;
    EXPECT_EQ(r.err, "");
  }
}

// The second ad network's SDK key sits on the ad service's scene; the tree never shows it.
TEST(RunnerCommandLine, TreeNeverPrintsASecret) {
  const Result r = commandLine({"tree", "Ads"});
  EXPECT_EQ(r.status, 0) << r.err;
  // The field must be listed with its mask. Without this, the check below would also pass if the
  // field or the whole component were absent from the tree.
  EXPECT_NE(r.out.find("      tarponSdkKey = (secret)\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("placeholder-tarpon-sdk-key"), std::string::npos) << r.out;
}

// Operations are listed only when asked for.
TEST(RunnerCommandLine, TreeListsOperationsOnlyWithOps) {
  // The listener line "DemoCounter.Add(1)" is in this tree either way; "Add(int)" is the form that
  // only an operation listing has.
  EXPECT_EQ(commandLine({"tree", "Demo", "--content", kTestContent}).out.find("Add(int)"),
            std::string::npos);
  const Result r = commandLine({"tree", "Menu", "--ops"});
  EXPECT_NE(r.out.find("      SetTrigger(string)\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("      PlayOnLayer(string, int)\n"), std::string::npos) << r.out;
}

TEST(RunnerCommandLine, ComplainsOnStandardErrorWithAFailingStatus) {
  ScriptFolder folder;
  // The stray brace is the 14th character of the line, which is the column the last row below
  // expects.
  const std::string broken = folder.write("broken.json", "{\"objects\": [}");
  const struct {
    std::vector<std::string> words;
    const char* complaint;
  } cases[] = {
      {{}, "A subcommand is required"},
      {{"play", "--levels", "0"}, "--levels: Value 0 not in range"},
      {{"play", "--fresh", "--store", "x.save"}, "--store excludes --fresh"},
      {{"play", "--profile", "expert"}, "--profile: \"expert\" is neither"},
      {{"run", "--nope", "any.scn"}, "--nope"},
      {{"run"}, "FILE is required"},
      {{"scenes", "--build", "third"}, "no build named \"third\""},
      {{"run", "--build", "third", "any.scn"}, "no build named \"third\""},
      {{"tree"}, "SCENE is required"},
      {{"tree", "Nowhere"}, "mechshift: no scene named \"Nowhere\" in build main"},
      {{"scenes", "--content", "/nowhere/at/all"}, "--content: Directory does not exist"},
      {{"tree", broken}, "broken.json: line 1 column 14: not valid JSON"},
  };
  for (const auto& c : cases) {
    const Result r = commandLine(c.words);
    EXPECT_NE(r.status, 0) << r.err;
    // Complaints that begin with "mechshift" come from the program's own checks and need only a
    // nonzero status. The others are usage errors from parsing the words, and those must give
    // exactly 2.
    if (r.err.find("mechshift") != 0) {
      EXPECT_EQ(r.status, 2) << "bad usage: " << r.err;
    }
    EXPECT_NE(r.err.find(c.complaint), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

TEST(RunnerCommandLine, RunPrintsTheSummaryAndReturnsTheStatus) {
  ScriptFolder folder;
  // No frame has run when a script begins, so frame 0 holds and frame 2 fails.
  const std::string good = folder.write("good.scn", "expect engine.frame == 0\n");
  const std::string bad = folder.write("bad.scn", "expect engine.frame == 2\n");
  EXPECT_EQ(commandLine({"run", good}).out, "1 passed, 0 failed\n");
  EXPECT_EQ(commandLine({"run", good}).status, 0);
  // One failing script is enough to make the status of the whole run 1, even after one that
  // passed.
  EXPECT_EQ(commandLine({"run", good, bad}).status, 1);
}

TEST(RunnerCommandLine, RunReadsTheContentFolderItIsGiven) {
  ScriptFolder folder;
  const std::string demo =
      folder.write("demo.scn", "start Demo\nexpect engine.scene == \"Demo\"\n");
  // The same script passes or ends in an error depending only on --content, which shows that the
  // folder reaches the script's start command.
  EXPECT_EQ(commandLine({"run", "--content", kTestContent, demo}).out, "1 passed, 0 failed\n");
  // The game's own content has no demo scenes.
  EXPECT_NE(commandLine({"run", demo}).out.find("ERROR"), std::string::npos);
}

// A script that names no build runs the one the command line gives; one that names its own
// runs that.
TEST(RunnerCommandLine, RunStartsScriptsInTheBuildItIsGiven) {
  ScriptFolder folder;
  // A start without a scene name opens the build's first scene: Menu in "second", Demo in "main".
  // The expected name therefore tells which build was used.
  const std::string plain = folder.write("plain.scn", "start\nexpect engine.scene == \"Menu\"\n");
  const std::string named =
      folder.write("named.scn", "build main\nstart\nexpect engine.scene == \"Demo\"\n");
  // With several scripts each gets its own lines, so only the closing total is compared. The
  // second script passes only if its own build line wins over --build.
  EXPECT_TRUE(commandLine({"run", "--build", "second", "--content", kTestContent, plain, named})
                  .out.ends_with("\n2 passed, 0 failed\n"));
  // Without --build the script starts in the default build, where the first scene is not Menu, so
  // its expectation fails.
  EXPECT_EQ(commandLine({"run", "--content", kTestContent, plain}).status, 1);
}

}  // namespace
}  // namespace mechshift
