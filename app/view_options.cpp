/*
 * Adds the view subcommand and binds its options to the fields of one ViewChoices, which parsing
 * then fills in. The options keep references to those fields, so the caller's object must live
 * until parsing is over. Checks and the rules between options turn down bad values and
 * combinations while parsing.
 */
#include <CLI/CLI.hpp>

#include "app/installed_content.h"
#include "app/view_command.h"

namespace mechshift {

void addViewCommand(CLI::App& app, ViewChoices& c) {
  CLI::App* view = app.add_subcommand(
      "view", "Plays the game in a window, from build index 0, or watches a script");
  // Set before parsing, so it stands when --content is not given; the directory check applies only
  // to a value that was given.
  c.contentDir = defaultContentDir();
  view->add_option("--build", c.build, "The build: main or second")->capture_default_str();
  view->add_option("--content", c.contentDir, "The content folder")->check(CLI::ExistingDirectory);
  view->add_option("--size", c.size, "The window's size, WxH")->capture_default_str();
  view->add_flag("--fullscreen", c.fullscreen, "Fills the screen");
  // Kept because two later options refer to it: --profile is an error without --bot, and --script
  // is an error with it.
  CLI::Option* bot =
      view->add_flag("--bot", c.bot, "The autopilot plays; any key or click takes over");
  view->add_option("--profile", c.profile, "The autopilot's: default, weak, strong, or a JSON file")
      ->capture_default_str()
      ->needs(bot);
  view->add_option("--script", c.script, "Watches a scenario script run at real pace")
      ->check(CLI::ExistingFile)
      ->excludes(bot);
  view->add_option("--speed", c.speed, "How much faster than real time a script is shown")
      ->check(CLI::PositiveNumber);
  CLI::Option* store = view->add_option(
      "--store", c.store, "The save file (default: the user's data folder, as `play` keeps it)");
  view->add_flag("--fresh", c.fresh, "Plays on a new save; the kept one is left untouched")
      ->excludes(store);
  view->add_option("--screenshot", c.screenshot, "Writes a PNG of the frame shown at --at");
  view->add_option("--at", c.at, "Seconds of real time since the window opened")
      ->check(CLI::NonNegativeNumber);
  view->add_flag("--quit", c.quit, "Closes after the screenshot or the layout");
  view->add_flag("--dump-layout", c.dumpLayout,
                 "Prints each drawn widget's path, kind and rectangle at --at");
}

}  // namespace mechshift
