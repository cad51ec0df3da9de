#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "app/installed_content.h"

namespace CLI {
class App;
}

namespace mechshift {

// `mechshift play`: the autopilot plays the game from build index 0 on a kept save and tells
// what happens.
struct PlayOptions {
  std::string build = "main";
  int levels = 3;
  int level = 0;                  // replay this one level; 0: the levels in order
  double openWorldMinutes = 0.0;  // play the open world this long instead; 0: the missions
  uint64_t seed = 0;
  std::string profile = "default";
  int days = 1;
  std::string store;
  bool fresh = false;
  bool quiet = false;
  bool json = false;
  std::string contentDir = defaultContentDir();
};

void addPlayCommand(CLI::App& app, PlayOptions& options);
// The exit status: 0 when the levels were played, 1 on an engine error or when stuck, 2 for
// bad usage, 130 when interrupted.
[[nodiscard]] int runPlay(const PlayOptions& options, std::ostream& out, std::ostream& err);

}  // namespace mechshift
