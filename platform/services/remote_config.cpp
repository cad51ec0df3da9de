/*
 * Simulates a remote configuration service: a fetch is answered after a delay by copying the
 * set-up's values into delivered_ and raising fetchCompleted. Getters read only that copy, so a
 * change to the set-up shows after the next delivery.
 */
#include "platform/services/remote_config.h"

#include <limits>

#include <fmt/format.h>

#include "engine/core/world.h"
#include "platform/services/answer.h"

namespace platform {

namespace {

std::string described(const RemoteConfigService::RemoteValue& v) {
  if (const bool* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
  return std::to_string(std::get<int64_t>(v));
}

}  // namespace

RemoteConfigService::RemoteConfigService(engine::World& world) : world_(world) {
  // Needed before any read, as the getters use the log without a null check.
  delivered_.log_ = &world.log();
}

int RemoteConfigService::AppConfig::getInt(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const int64_t* n = std::get_if<int64_t>(&it->second);
  // Checked before narrowing: 3000000000 is above 2147483647, so it is logged and the fallback
  // returned instead of a wrapped number.
  if (n != nullptr && *n >= std::numeric_limits<int>::min() &&
      *n <= std::numeric_limits<int>::max()) {
    return static_cast<int>(*n);
  }
  log_->warning(fmt::format(
      "remote configuration: \"{}\" holds {}, not a whole number of 32 bits; read as {}", key,
      described(it->second), fallback));
  return fallback;
}

bool RemoteConfigService::AppConfig::getBool(std::string_view key, bool fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (const bool* b = std::get_if<bool>(&it->second)) return *b;
  log_->warning(fmt::format("remote configuration: \"{}\" holds {}, not true or false; read as {}",
                            key, described(it->second), fallback));
  return fallback;
}

void RemoteConfigService::fetchConfigs(const FetchAttributes& /*user*/,
                                       const FetchAttributes& /*app*/) {
  ++fetches_;
  world_.scheduler().callLater(engine::realSeconds(kServiceAnswerSeconds), [this] { deliver(); });
}

// A default delivery carries no values; a cached one what the service holds, as the last
// remote one would have left it.
void RemoteConfigService::deliver() {
  // Read when the delivery falls due, so a change made after the fetch still counts.
  const Origin origin = setUp.origin;
  // Replaces the whole map, so keys absent from this delivery are gone. It comes before the event
  // so that listeners read the new values.
  delivered_.values_ = origin == Origin::Default ? Values{} : setUp.values;
  fetchCompleted.raise(FetchResponse{origin});
}

}  // namespace platform
