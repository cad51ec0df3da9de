#pragma once

#include <string_view>

namespace mechshift {

class Script;
class Args;

// A script command: takes its arguments from args, acts on the script's world.
using Command = void (*)(Script& script, Args& args);

// The command a line starts with; null for an unknown word.
[[nodiscard]] Command findCommand(std::string_view name);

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

// Checking (checks.cpp).
void expectCommand(Script& script, Args& args);

// Reporting (commands_report.cpp).
void sayCommand(Script& script, Args& args);

// Playing (play_verb.cpp): `autopilot on [PROFILE]`, `autopilot off`.
void autopilotCommand(Script& script, Args& args);

}  // namespace mechshift
