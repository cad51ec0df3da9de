/*
 * Builds a player's profile from a built-in name or from JSON. A file is read whole and passed on
 * as text; reading starts from the default profile and each key overwrites one field. A check that
 * fails throws through fail with the source's name in front, so no half-read profile is ever
 * returned.
 */
#include "autopilot/profile.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace autopilot {

namespace {

using Json = nlohmann::json;

[[noreturn]] void fail(const std::string& source, std::string_view why) {
  throw std::runtime_error(fmt::format("{}: {}", source, why));
}

double number(const Json& value, const std::string& source, const std::string& key, double low,
              double high) {
  // Whole numbers pass as well: 1 is read as 1.0.
  if (!value.is_number()) fail(source, fmt::format("\"{}\" is not a number", key));
  const double n = value.get<double>();
  // Both bounds are allowed values.
  if (!(n >= low && n <= high)) {
    fail(source, fmt::format("\"{}\" is {}, outside {}..{}", key, n, low, high));
  }
  return n;
}

// Strict on type: 0, 1 and "true" as a text are refused.
bool flag(const Json& value, const std::string& source, const std::string& key) {
  if (!value.is_boolean()) fail(source, fmt::format("\"{}\" is not true or false", key));
  return value.get<bool>();
}

void readKey(Profile& p, const std::string& key, const Json& v, const std::string& source) {
  if (key == "name") {
    if (!v.is_string()) fail(source, "\"name\" is not a text");
    p.name = v.get<std::string>();
  } else if (key == "reactionSeconds") {
    p.reactionSeconds = number(v, source, key, 0.0, 5.0);
  } else if (key == "aimErrorDegrees") {
    p.aimErrorDegrees = number(v, source, key, 0.0, 90.0);
  } else if (key == "watchVideos") {
    // The habits are chances, so a percentage such as 50 is refused.
    p.watchVideos = number(v, source, key, 0.0, 1.0);
  } else if (key == "watchAfterLoss") {
    p.watchAfterLoss = number(v, source, key, 0.0, 1.0);
  } else if (key == "buys") {
    p.buys = number(v, source, key, 0.0, 1.0);
  } else if (key == "claims") {
    p.claims = number(v, source, key, 0.0, 1.0);
  } else if (key == "rates") {
    p.rates = number(v, source, key, 0.0, 1.0);
  } else if (key == "acceptConsent") {
    p.acceptConsent = flag(v, source, key);
  } else if (key == "restartOnFail") {
    p.restartOnFail = flag(v, source, key);
  } else if (key == "lowHealth") {
    p.lowHealth = number(v, source, key, 0.0, 1.0);
  } else {
    // Throwing here keeps a misspelt key, such as "claim" for "claims", from quietly leaving the
    // default in force.
    fail(source, fmt::format("unknown key \"{}\"", key));
  }
}

}  // namespace

std::optional<Profile> namedProfile(std::string_view name) {
  if (name == "default") return Profile{};
  if (name == "weak") {
    // Fields not listed keep the defaults of the struct, here rates at 0.0 and restartOnFail at
    // true. Those listed must stay in the order the struct declares them, or this does not
    // compile.
    return Profile{.name = "weak",
                   .reactionSeconds = 0.6,
                   .aimErrorDegrees = 12.0,
                   .watchVideos = 0.2,
                   .watchAfterLoss = 0.2,
                   .buys = 0.5,
                   .claims = 0.7,
                   .lowHealth = 0.25};
  }
  if (name == "strong") {
    return Profile{.name = "strong",
                   .reactionSeconds = 0.12,
                   .aimErrorDegrees = 1.0,
                   .watchVideos = 1.0,
                   .watchAfterLoss = 1.0,
                   .lowHealth = 0.55};
  }
  return std::nullopt;
}

Profile profileFromJson(std::string_view text, const std::string& source) {
  Json document;
  try {
    document = Json::parse(text);
  } catch (const Json::parse_error& e) {
    // fail does not return, so the code below runs only with a parsed document.
    fail(source, e.what());  // names the line and column
  }
  if (!document.is_object()) fail(source, "a profile is a JSON object");
  Profile profile;
  for (const auto& [key, value] : document.items()) readKey(profile, key, value, source);
  return profile;
}

Profile profileFromFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) fail(path, "cannot be read");
  std::ostringstream text;
  // An empty file gives an empty text, which the parser rejects; it does not count as a default
  // profile.
  text << in.rdbuf();
  return profileFromJson(text.str(), path);
}

}  // namespace autopilot
