#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace autopilot {

// A player's skill and habits: a plain record, so that many can be read from files.
struct Profile {
  std::string name = "default";
  double reactionSeconds = 0.25;  // from seeing a change to acting on it
  double aimErrorDegrees = 3.0;   // how far off the target it may aim
  double watchVideos = 0.5;       // chance it watches an offered rewarded video
  double watchAfterLoss = 0.5;    // chance it watches the video offered after a loss
  double buys = 1.0;              // chance it buys the next character when it can afford it
  double claims = 1.0;            // chance it claims a daily reward that is shown
  double rates = 0.0;             // chance it rates the game when asked
  bool acceptConsent = true;
  bool restartOnFail = true;  // else it goes home after a lost level
  double lowHealth = 0.45;    // health bar fill under which it looks for a pickup
};

// "default", "weak" or "strong"; nothing for another name.
[[nodiscard]] std::optional<Profile> namedProfile(std::string_view name);

// Reads a profile from a JSON object; keys left out keep the default's values. Throws
// std::runtime_error naming the file and the key for bad input.
[[nodiscard]] Profile profileFromFile(const std::string& path);
[[nodiscard]] Profile profileFromJson(std::string_view text, const std::string& source);

}  // namespace autopilot
