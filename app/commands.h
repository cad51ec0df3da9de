#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/reflect/value.h"
#include "engine/text/format.h"

namespace mechshift {

class Script;
class Args;
struct Token;

// A script command: takes its arguments from args, acts on the script's world.
using Command = void (*)(Script& script, Args& args);

// The command a line starts with; null for an unknown word.
[[nodiscard]] Command findCommand(std::string_view name);
// Every command word, for "did you mean".
[[nodiscard]] std::vector<std::string> commandNames();

// The arguments of the commands that take no value read from the world, as the whole-script
// check reads them before the first line runs; each throws ScriptError for bad ones.
std::string buildArgs(Args& args);
std::string contentArgs(Args& args);
uint64_t seedArgs(Args& args);
engine::UnixSeconds clockArgs(Args& args);
double frameArgs(Args& args);
double loadArgs(Args& args);
std::optional<std::string> startArgs(Args& args);
int64_t stepArgs(Args& args);
double advanceArgs(Args& args);
// Seconds of `within` (taken off the end of args), having read the check left in args.
double untilArgs(Args& args);
bool keyArgs(Args& args);
std::pair<std::string, float> axisArgs(Args& args);

// `store int|str|delete|clear ...`: its value is checked when value gives one (before the run,
// only for a token that reads nothing from the world).
struct StoreWrite {
  std::string what;
  std::string key;
  std::optional<engine::Value> value;
};
using StoreValueReader = std::function<std::optional<engine::Value>(const Token&)>;
StoreWrite storeArgs(Args& args, const StoreValueReader& value);

// World set-up (commands_setup.cpp).
void buildCommand(Script& script, Args& args);
void contentCommand(Script& script, Args& args);
void seedCommand(Script& script, Args& args);
void clockCommand(Script& script, Args& args);
void frameCommand(Script& script, Args& args);
void storeCommand(Script& script, Args& args);
void networkCommand(Script& script, Args& args);
void remoteCommand(Script& script, Args& args);
void adsCommand(Script& script, Args& args);
void loadCommand(Script& script, Args& args);

// Running (commands_run.cpp).
void startCommand(Script& script, Args& args);
void restartCommand(Script& script, Args& args);
void stepCommand(Script& script, Args& args);
void advanceCommand(Script& script, Args& args);
void untilCommand(Script& script, Args& args);

// Acting (commands_act.cpp).
void callCommand(Script& script, Args& args);
void pressCommand(Script& script, Args& args);
void setCommand(Script& script, Args& args);
void destroyCommand(Script& script, Args& args);
void keyCommand(Script& script, Args& args);
void axisCommand(Script& script, Args& args);
void contactCommand(Script& script, Args& args);
void collideCommand(Script& script, Args& args);
void markCommand(Script& script, Args& args);

// Checking (checks.cpp).
void expectCommand(Script& script, Args& args);

// Reporting (commands_report.cpp).
void sayCommand(Script& script, Args& args);

// Playing (play_verb.cpp): `autopilot on [PROFILE]`, `autopilot off`.
void autopilotCommand(Script& script, Args& args);

}  // namespace mechshift
