/*
 * Runs .scn scripts line by line against a game world and turns the outcome into counts and an
 * exit status. runScripts expands folders, gives each file its own Script and adds up the tallies.
 * Within a Script, runLine lexes a line, finds its command in kCommands and calls it with the
 * Script itself, through which the command reaches the world, reads values and records passes or
 * failures. fail() counts a failure and lets the script go on, while an exception ends that script
 * but not the ones after it.
 */
#include "app/runner.h"

#include <algorithm>
#include <fstream>
#include <ostream>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/arithmetic.h"
#include "app/commands.h"
#include "app/script_args.h"
#include "app/script_check.h"
#include "app/script_error.h"
#include "app/spoken.h"
#include "app/suggest.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/modules.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/store.h"
#include "platform/services/simulated_setup.h"

namespace mechshift {

namespace {

std::vector<std::string> readLines(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  // Asked before the stream's state, because on some systems opening a folder succeeds and it
  // would then pass for an empty script.
  if (std::filesystem::is_directory(file)) throw ScriptError("a folder without .scn scripts");
  if (!in) throw ScriptError("cannot be read");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(std::move(line));
  // A byte order mark is not part of the first command.
  if (!lines.empty() && lines.front().starts_with("\xEF\xBB\xBF")) lines.front().erase(0, 3);
  return lines;
}

// The command as written: from its first token to the end of its last, comment left out.
std::string writtenCommand(const std::string& line, const std::vector<Token>& tokens) {
  // column counts from 1, while end is an offset from 0 just past the token. In `  step 5` column
  // 3 gives start 2, and end 8 gives the length 6. There must be at least one token.
  const size_t start = tokens.front().column - 1;
  return line.substr(start, tokens.back().end - start);
}

Tally runOne(const std::string& file, std::ostream& out, const RunOptions& options,
             const FrameHook& afterFrame) {
  try {
    return Script(out, file, options, afterFrame).run();
  } catch (const std::exception& e) {
    // Only the world's own set-up (a bad builds.json) fails before the first line.
    out << fmt::format("ERROR {}:0: {}\n", file, e.what());
    // Counts as one failed check, so a world that cannot be made still turns the exit status to 1.
    return {0, 1};
  }
}

std::string counted(const Tally& tally) {
  return fmt::format("{} passed, {} failed", tally.passed, tally.failed);
}

// Files as given; a folder stands for its .scn files in name order (an empty one for itself,
// which then cannot be read).
std::vector<std::string> scriptsIn(const std::vector<std::string>& files) {
  std::vector<std::string> scripts;
  for (const std::string& file : files) {
    std::error_code error;
    // With an error_code a bad path does not throw here; it goes on as a file and fails in
    // readLines, costing one script and not the whole run.
    if (!std::filesystem::is_directory(file, error)) {
      scripts.push_back(file);
      continue;
    }
    std::vector<std::string> inside;
    for (const auto& entry : std::filesystem::directory_iterator(file, error)) {
      if (entry.path().extension() == ".scn" && !entry.is_directory(error)) {
        inside.push_back(entry.path().string());
      }
    }
    // Directory iteration has no fixed order. Only the files within one folder are sorted; the
    // arguments keep the order given.
    std::sort(inside.begin(), inside.end());
    if (inside.empty()) inside.push_back(file);
    scripts.insert(scripts.end(), inside.begin(), inside.end());
  }
  return scripts;
}

const std::pair<std::string_view, Command> kCommands[] = {
    {"build", buildCommand},     {"content", contentCommand}, {"seed", seedCommand},
    {"clock", clockCommand},     {"frame", frameCommand},     {"store", storeCommand},
    {"network", networkCommand}, {"remote", remoteCommand},   {"ads", adsCommand},
    {"start", startCommand},     {"restart", restartCommand}, {"step", stepCommand},
    {"advance", advanceCommand}, {"until", untilCommand},     {"call", callCommand},
    {"press", pressCommand},     {"set", setCommand},         {"destroy", destroyCommand},
    {"key", keyCommand},         {"axis", axisCommand},       {"contact", contactCommand},
    {"collide", collideCommand}, {"expect", expectCommand},   {"say", sayCommand},
    {"mark", markCommand},       {"load", loadCommand},       {"autopilot", autopilotCommand},
};

}  // namespace

Command findCommand(std::string_view name) {
  for (const auto& [word, command] : kCommands) {
    if (word == name) return command;
  }
  return nullptr;
}

std::vector<std::string> commandNames() {
  std::vector<std::string> names;
  for (const auto& [word, command] : kCommands) names.emplace_back(word);
  return names;
}

// world_ is built by launch(), which reads options_, seed_, storeFile_ and navMeshes_, so those
// members must stay declared before it. folder_ likewise reads the member file_, as the parameter
// has been moved from.
Script::Script(std::ostream& out, std::string file, const RunOptions& options, FrameHook afterFrame)
    : out_(out),
      file_(std::move(file)),
      folder_(std::filesystem::path(file_).parent_path()),
      options_(options),
      afterFrame_(std::move(afterFrame)),
      world_(launch(options.contentDir, options.build)) {}

std::unique_ptr<engine::World> Script::launch(const std::string& contentDir,
                                              const std::string& build) const {
  engine::WorldConfig config;
  config.modules = engine::linkedModules();
  config.contentDir = contentDir;
  config.build = build;
  config.seed = seed_;
  config.storePath = storeFile_.path();
  config.navMeshes = navMeshes_;
  auto world = std::make_unique<engine::World>(std::move(config));
  world->log().setEcho(options_.echoLog);
  return world;
}

void Script::seed(uint64_t seed) {
  // Kept for launch() at the next restart; the next line reseeds the world already running.
  seed_ = seed;
  world_->random().seed(seed);
}

void Script::restart() {
  // The hook may hold a player bound to the old world, so it goes before that world does.
  beforeFrame_ = nullptr;
  engine::World& old = *world_;
  old.store().waitUntilDurable();  // before the next world reads the file
  // Content and build come from the old world rather than options_, since the script may have
  // changed them. The old world stays alive until the swap below, because its clock, load speed
  // and simulated services are still to be carried over.
  std::unique_ptr<engine::World> next = launch(old.config().contentDir, old.scenes().buildName());
  next->clock().setFrameSeconds(old.clock().frameSeconds());
  next->clock().setUniversalTime(old.clock().universalTime());
  next->scenes().setLoadSpeed(old.scenes().loadSpeed());
  platform::carrySimulatedSetUp(old, *next);
  world_ = std::move(next);
  // The mark was a position among the old world's plays and means nothing in the new one.
  markedPlays_ = 0;
}

void Script::mark() {
  markedPlays_ = world_->service<engine::AudioMixer>().plays().size();
}

Tally Script::run() {
  try {
    // lineNumber_ is still 0 here, so a file that cannot be read is reported as FILE:0.
    const std::vector<std::string> lines = readLines(file_);
    // Gets all the lines before the first command runs, so an error thrown here leaves the world
    // untouched by the script.
    checkScript(lines, world_->types(), lineNumber_);
    for (lineNumber_ = 1; lineNumber_ <= lines.size(); ++lineNumber_) {
      runLine(lines[lineNumber_ - 1]);
    }
  } catch (const std::exception& e) {
    // Script, content and reflection errors, and anything the game's code threw.
    out_ << fmt::format("ERROR {}:{}: {}\n", file_, lineNumber_, e.what());
    ++tally_.failed;
  }
  return tally_;
}

void Script::runLine(const std::string& line) {
  const std::vector<Token> tokens = lexLine(line);
  if (tokens.empty()) return;
  command_ = writtenCommand(line, tokens);
  const Token& first = tokens.front();
  // Only a bare name can be a command: a quoted "step" is reported as unknown.
  const Command command = first.kind == Token::Kind::Name ? findCommand(first.text) : nullptr;
  if (command == nullptr) {
    throw ScriptError(fmt::format("unknown command {}{}", first.written(),
                                  didYouMean(first.text, commandNames())));
  }
  // Args views tokens, which die when this call returns, so a command must copy whatever it keeps
  // for later frames.
  Args args(first.text, std::span<const Token>(tokens).subspan(1));
  command(*this, args);
  reportLoggedErrors();
}

// Destroyed objects are released between commands too, as between frames.
void Script::reportLoggedErrors() {
  world_->collectGarbage();
  const std::vector<std::string> errors = world_->log().takeEngineErrors();
  // Errors logged together become one exception: two of them end the script with a single failure,
  // their texts joined by "; ".
  if (!errors.empty()) throw ScriptError(fmt::format("{}", fmt::join(errors, "; ")));
}

void Script::frame() {
  if (beforeFrame_) beforeFrame_();
  world_->step();
  // Comes before the after-frame hook, so a frame that logged errors ends the script without
  // reaching it.
  reportLoggedErrors();
  if (afterFrame_) afterFrame_(*world_);
}

void Script::fail(const std::string& got) {
  out_ << fmt::format("FAIL {}:{}: {} (got {})\n", file_, lineNumber_, command_, got);
  ++tally_.failed;
}

// Paths are read from the current world at each call, so the same token can give another value
// after a frame or a restart.
engine::Value Script::value(const Token& token) const {
  const Resolver paths = resolver();
  const auto read = [&paths](const std::string& path) { return paths.read(paths.resolve(path)); };
  if (token.kind == Token::Kind::Substitution) return read(token.text);
  if (token.isObjectPath()) return read(token.text);
  if (token.kind == Token::Kind::String) return engine::Value::of(interpolated(token.text, read));
  return token.literal();
}

engine::Value Script::rightSide(std::span<const Token> tokens) const {
  return evaluateArithmetic(tokens, [this](const Token& t) { return value(t); });
}

Node Script::resolve(const Token& token) const {
  if (token.kind != Token::Kind::Name && token.kind != Token::Kind::String) {
    throw ScriptError(fmt::format("expected a value path, got {}", token.written()));
  }
  return resolver().resolve(token.text);
}

int runScripts(const std::vector<std::string>& files, std::ostream& out, const RunOptions& options,
               const FrameHook& afterFrame) {
  const std::vector<std::string> scripts = scriptsIn(files);
  // Headings and per-file counts appear only with two or more scripts; the total is printed even
  // for none, which also returns 0.
  const bool several = scripts.size() > 1;
  Tally total;
  for (const std::string& file : scripts) {
    if (several) out << fmt::format("== {}\n", file);
    const Tally tally = runOne(file, out, options, afterFrame);
    if (several) out << fmt::format("== {}: {}\n", file, counted(tally));
    total += tally;
  }
  out << counted(total) << '\n';
  return total.failed == 0 ? 0 : 1;
}

}  // namespace mechshift
