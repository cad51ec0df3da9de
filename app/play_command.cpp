/*
 * Defines the play subcommand and runs it. Parsing fills the caller's PlayOptions, and runPlay
 * hands them to a PlaySession, whose result becomes the exit status. The defaults shown in the
 * help are read from the fields when the options are added, so set them before that.
 */
#include "app/play_command.h"

#include <CLI/CLI.hpp>

#include "app/play_session.h"

namespace mechshift {

// The options keep references to the fields of o, so o must outlive the parsing.
void addPlayCommand(CLI::App& app, PlayOptions& o) {
  CLI::App* play = app.add_subcommand(
      "play", "The autopilot plays the game headless on a kept save and tells what happens");
  play->add_option("--build", o.build, "main or second")->capture_default_str();
  play->add_option("--levels", o.levels, "How many levels to play (won or lost)")
      ->capture_default_str()
      ->check(CLI::Range(1, 1000));
  CLI::Option* levels = play->get_option("--levels");
  CLI::Option* level =
      play->add_option("--level", o.level, "Replay this one level")->check(CLI::Range(1, 15));
  // Only an option given on the command line excludes another, so the default of --levels does no
  // harm here. The lower bound keeps 0 free to mean the missions.
  play->add_option("--open-world", o.openWorldMinutes,
                   "Play the open world for MINUTES of game time instead, then go home")
      ->type_name("MINUTES")
      ->check(CLI::Range(0.01, 1440.0))
      ->excludes(levels)
      ->excludes(level);
  play->add_option("--seed", o.seed, "The seed of the world and of the player")
      ->capture_default_str();
  play->add_option("--profile", o.profile, "default, weak, strong, or a JSON file")
      ->capture_default_str();
  play->add_option("--days", o.days, "Sessions, a simulated day apart")
      ->capture_default_str()
      ->check(CLI::Range(1, 365));
  CLI::Option* store =
      play->add_option("--store", o.store, "The save file (default: the user's data folder)");
  play->add_flag("--fresh", o.fresh, "Play on a new save; the kept one is left untouched")
      ->excludes(store);
  play->add_flag("--quiet", o.quiet, "Only the summary");
  play->add_flag("--json", o.json, "One event per line, as JSON");
  play->add_option("--content", o.contentDir, "The content folder")->check(CLI::ExistingDirectory);
}

int runPlay(const PlayOptions& options, std::ostream& out, std::ostream& err) {
  return PlaySession(options, out, err).run();
}

}  // namespace mechshift
