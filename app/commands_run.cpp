// Running: start, step, advance, until.
#include <filesystem>

#include <fmt/format.h>

#include "app/checks.h"
#include "app/commands.h"
#include "app/runner.h"
#include "app/script_args.h"
#include "app/script_error.h"
#include "app/suggest.h"
#include "engine/scene/content_error.h"
#include "engine/scene/scene_manager.h"

namespace mechshift {

namespace fs = std::filesystem;

namespace {

constexpr double kDefaultWithin = 60.0;

// Whether the seconds of real time have passed since start; sums of frame lengths land a
// hair short of round numbers.
bool hasPassed(Script& script, double start, double seconds) {
  return script.world().clock().realTime() - start + 1e-9 >= seconds;
}

// Relative to the current folder first, then to the script's.
fs::path sceneFile(const Script& script, const Args& args, const std::string& name) {
  const fs::path path(name);
  if (path.is_absolute() || fs::exists(path)) return path;
  const fs::path beside = script.folder() / path;
  if (fs::exists(beside)) return beside;
  args.fail(fmt::format("no scene file \"{}\" here nor beside the script", name));
}

// One frame, failing the command when it did not move real time: the clock has come so far that
// a frame this short is lost in rounding, and waiting for time to pass would never end.
void frameMovingTime(Script& script, const Args& args) {
  const double before = script.world().clock().realTime();
  script.frame();
  const double after = script.world().clock().realTime();
  if (after <= before) {
    args.fail(fmt::format("a frame of {:g} s no longer moves real time, which stands at {:g} s",
                          script.world().clock().frameSeconds(), after));
  }
}

void runFor(Script& script, const Args& args, double seconds) {
  const double start = script.world().clock().realTime();
  while (!hasPassed(script, start, seconds)) frameMovingTime(script, args);
}

double seconds(Args& args, std::string_view what) {
  const double s = args.number(what);
  if (s < 0) args.fail("seconds cannot be negative");
  return s;
}

// "within SECONDS" at the end of the line, taken off it.
double withinSeconds(Args& args) {
  const std::span<const Token> left = args.left();
  const size_t n = left.size();
  if (n < 2 || left[n - 2].kind != Token::Kind::Name || left[n - 2].text != "within") {
    return kDefaultWithin;
  }
  Args tail(args.command(), args.takeLast(2));
  tail.next("within");
  return seconds(tail, "seconds after within");
}

// A path that names nothing yet only means the check does not hold yet.
CheckResult checkNow(Script& script, const Args& args) {
  try {
    return evaluateCheck(script, args);
  } catch (const NamesNothing& e) {
    return {false, e.what()};
  }
}

// A name the build lacks is refused with the names it has near it.
void startByName(engine::SceneManager& scenes, const std::string& name) {
  if (!scenes.indexOf(name)) throw ScriptError(unknownScene(scenes, name));
  scenes.load(name);
}

}  // namespace

std::optional<std::string> startArgs(Args& args) {
  if (args.empty()) return std::nullopt;
  std::string name = args.word("a scene name, alias or .json file");
  args.end();
  return name;
}

int64_t stepArgs(Args& args) {
  const int64_t frames = args.empty() ? 1 : args.integer("a number of frames");
  args.end();
  if (frames < 0) args.fail("cannot run a negative number of frames");
  return frames;
}

double advanceArgs(Args& args) {
  const double s = seconds(args, "seconds of real time");
  args.end();
  return s;
}

void startCommand(Script& script, Args& args) {
  engine::SceneManager& scenes = script.world().scenes();
  const std::optional<std::string> asked = startArgs(args);
  if (!asked) return scenes.load(0);
  const std::string& name = *asked;
  if (!name.ends_with(".json")) return startByName(scenes, name);
  try {
    scenes.loadFile(sceneFile(script, args, name).string());
  } catch (const engine::ContentError& e) {
    args.fail(e.what());
  }
}

void restartCommand(Script& script, Args& args) {
  args.end();
  script.restart();
}

void stepCommand(Script& script, Args& args) {
  const int64_t frames = stepArgs(args);
  for (int64_t i = 0; i < frames; ++i) script.frame();
}

void advanceCommand(Script& script, Args& args) {
  runFor(script, args, advanceArgs(args));
}

double untilArgs(Args& args) {
  const double within = withinSeconds(args);
  if (args.empty()) args.fail("expects what to wait for, as after expect");
  Args check = args;
  (void)readCheck(check);
  return within;
}

void untilCommand(Script& script, Args& args) {
  const double within = untilArgs(args);
  checkNow(script, args);  // a check that cannot be evaluated is an error before any frame runs
  const double start = script.world().clock().realTime();
  CheckResult last;
  do {
    frameMovingTime(script, args);
    last = checkNow(script, args);
    if (last.holds) return script.pass();
  } while (!hasPassed(script, start, within));
  script.fail(last.got);
}

}  // namespace mechshift
