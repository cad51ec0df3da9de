#pragma once

#include <iosfwd>
#include <string>

namespace CLI {
class App;
}

namespace mechshift {

struct ViewChoices {
  std::string build = "main";
  std::string contentDir;
  std::string size = "1280x720";
  bool fullscreen = false;
  bool bot = false;  // the autopilot plays until the person takes over
  std::string profile = "default";
  std::string script;
  double speed = 1.0;
  std::string store;
  bool fresh = false;
  std::string screenshot;
  double at = 0.0;
  bool quit = false;
  bool dumpLayout = false;
};

// `mechshift view`: the game in a window (view_options.cpp).
void addViewCommand(CLI::App& app, ViewChoices& choices);
// Plays it; the exit status (view_command.cpp, or view_unavailable.cpp in a headless build).
int runView(const ViewChoices& choices, std::ostream& out);

}  // namespace mechshift
