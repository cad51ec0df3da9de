/*
 * Parses the command line and runs the one subcommand it names. A single Choices is filled while
 * CLI11 parses, and dispatch then reads it to pick and feed the function that does the work.
 * `scenes` and `tree` build a world here and print from it, while `run` hands its files to the
 * script runner and `play`, `save` and `view` get option sets of their own. Mistakes found in
 * parsing and errors thrown while running end in different exit statuses.
 */
#include "app/cli.h"

#include <filesystem>
#include <ostream>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "app/inspector.h"
#include "app/installed_content.h"
#include "app/play_command.h"
#include "app/runner.h"
#include "app/save_command.h"
#include "app/simulate_command.h"
#include "app/suggest.h"
#include "app/view_command.h"
#include "engine/core/modules.h"
#include "engine/scene/content_error.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

namespace mechshift {

namespace {

// CLI11 keeps references to these fields and writes to them during parse, so the object must stay
// in place from addSubcommands until parsing is over. The initial values are the defaults for
// options not given. One build and one contentDir serve run, scenes and tree alike, which works
// because a command line names just one subcommand.
struct Choices {
  std::vector<std::string> files;
  bool echoLog = false;
  bool withOps = false;
  std::string build = "main";
  std::string scene;
  std::string contentDir = defaultContentDir();
  PlayOptions play;
  SaveOptions save;
  ViewChoices view;
};

std::unique_ptr<engine::World> worldFor(const Choices& c) {
  engine::WorldConfig config;
  config.modules = engine::linkedModules();
  config.build = c.build;
  config.contentDir = c.contentDir;
  return std::make_unique<engine::World>(std::move(config));
}

int listScenes(const Choices& c, std::ostream& out) {
  printBuild(*worldFor(c), out);
  return 0;
}

// Loads the scene as a script's `start NAME` would, without running a frame.
engine::Scene& loadForTree(engine::World& world, const std::string& scene) {
  engine::SceneManager& scenes = world.scenes();
  // A .json file is loaded directly, without being looked up among the build's scenes.
  if (scene.ends_with(".json")) return scenes.loadNow(scene, scene, -1, engine::LoadMode::Single);
  // Asked before loading so that an unknown name gets the message made by unknownScene.
  if (!scenes.indexOf(scene)) throw engine::ContentError(unknownScene(scenes, scene));
  scenes.load(scene);
  // Errors the engine logged during the load become an exception here, the first one only;
  // otherwise the tree would be printed as if the scene had loaded well.
  const std::vector<std::string> errors = world.log().takeEngineErrors();
  if (!errors.empty()) throw engine::ContentError(errors.front());
  return *scenes.activeScene();
}

// Objects that the scene's components keep across scene changes have left it as they woke:
// they are printed after it.
int printTree(const Choices& c, std::ostream& out) {
  // The world has to live until both trees are printed, since loadForTree and survivorScene give
  // references into it.
  auto world = worldFor(c);
  printSceneTree(loadForTree(*world, c.scene), out, c.withOps);
  const engine::Scene& kept = world->survivorScene();
  if (!kept.roots().empty()) printSceneTree(kept, out, c.withOps);
  return 0;
}

// A folder given here is checked during parsing, so one that does not exist counts as bad usage
// and ends with status 2, not 1.
void addContentOption(CLI::App& command, Choices& c) {
  command
      .add_option("--content", c.contentDir,
                  "The content folder: scenes, templates, assets, build lists")
      ->check(CLI::ExistingDirectory);
}

void addSubcommands(CLI::App& app, Choices& c) {
  CLI::App* run = app.add_subcommand("run", "Runs scenario scripts, each in a fresh world");
  run->add_option("FILE", c.files, "Scenario scripts (.scn), or folders of them")->required();
  run->add_flag("--log", c.echoLog, "Echo the game's debug log to stderr");
  run->add_option("--build", c.build, "The build a script runs unless it names one: main or second")
      ->capture_default_str();
  CLI::App* scenes =
      app.add_subcommand("scenes", "Lists a build's scenes with index, file, aliases");
  scenes->add_option("--build", c.build, "The build: main or second")->capture_default_str();
  CLI::App* tree = app.add_subcommand("tree", "Prints a scene's objects, components and fields");
  tree->add_option("SCENE", c.scene, "A scene name or alias of the build, or a .json file")
      ->required();
  tree->add_option("--build", c.build, "The build: main or second")->capture_default_str();
  tree->add_flag("--ops", c.withOps, "Lists each component's operations with their parameters");
  // Only these three share the content option bound to c.contentDir.
  for (CLI::App* command : {run, scenes, tree}) addContentOption(*command, c);
  addPlayCommand(app, c.play);
  addSaveCommand(app, c.save);
  addViewCommand(app, c.view);
}

// The last line takes whatever reaches it as `tree`, so any other subcommand handled here needs
// its own test above it.
int dispatch(const CLI::App& app, const Choices& c, std::ostream& out, std::ostream& err) {
  if (app.got_subcommand("play")) return runPlay(c.play, out, err);
  if (app.got_subcommand("save")) return runSave(c.save, out, err);
  if (app.got_subcommand("run")) {
    // Makes the path independent of the current folder and drops its dot parts: from /work,
    // ./content becomes /work/content.
    const std::string content = std::filesystem::absolute(c.contentDir).lexically_normal();
    worldFor(c);  // a build the content lacks is reported before any script runs
    return runScripts(c.files, out, RunOptions{c.echoLog, content, c.build});
  }
  if (app.got_subcommand("scenes")) return listScenes(c, out);
  if (app.got_subcommand("view")) return runView(c.view, out);
  return printTree(c, out);
}

}  // namespace

// Returns 0 when help was asked for, 2 for a command line that CLI11 refuses, 1 when dispatch
// throws, and otherwise the status of the subcommand. Parsing and running have separate try blocks
// to keep 2 and 1 apart.
int runCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err) {
  CLI::App app("Plays Mechshift headless and drives it from scenario scripts.", "mechshift");
  Choices choices;
  addSubcommands(app, choices);
  addSimulateCommand(app, out, err);
  // Exactly one subcommand is required; with none, dispatch would fall through to printing a tree
  // with no scene named.
  app.require_subcommand(1);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help is no mistake; any other refusal is bad usage.
    return app.exit(e, out, err) == 0 ? 0 : 2;
  }
  try {
    return dispatch(app, choices, out, err);
  } catch (const std::exception& e) {
    err << "mechshift: " << e.what() << '\n';
    return 1;
  }
}

}  // namespace mechshift
