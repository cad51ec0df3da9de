#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "simulate/setup.h"

namespace simulate {

class ScratchFolder;

// One KEY=VALUE of --set or of a grid point, with where it was written for messages.
struct Parameter {
  std::string key;
  double value = 0;
  std::string where;  // "--set" or "FILE: /points/2"
};

// Throws SimError naming where and the text when it is no KEY=NUMBER.
[[nodiscard]] Parameter parseParameter(const std::string& text, const std::string& where);

// The content a run reads: the game's own, or a copy with the parameters written into its
// files (level goals and rewards, prices, daily rewards), kept while this lives.
class RunContent {
 public:
  // The content parameters are the build's (content/simulate/parameters*.json).
  RunContent(const std::string& contentDir, const std::string& build,
             const std::vector<Parameter>& parameters);
  ~RunContent();
  RunContent(const RunContent&) = delete;
  RunContent& operator=(const RunContent&) = delete;
  [[nodiscard]] const std::string& dir() const { return dir_; }

 private:
  std::unique_ptr<ScratchFolder> copy_;
  std::string dir_;
};

// The parameters that are no content file's: population habits (population.HABIT.mean,
// .spread, .low, .high) and ad fill rates (ads.NETWORK.FORMAT.fill), applied to the setup.
void applyToSetup(const std::vector<Parameter>& parameters, Setup& setup);

}  // namespace simulate
