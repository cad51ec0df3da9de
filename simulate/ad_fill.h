#pragma once

#include <array>
#include <string>

#include "engine/core/random.h"

namespace engine {
class World;
}

namespace simulate {

class JsonFile;

inline constexpr std::array<const char*, 3> kNetworks = {"first", "second", "third"};
inline constexpr std::array<const char*, 4> kFormats = {"banner", "interstitial", "rewarded",
                                                        "appopen"};

// The share of load requests each simulated ad network fills, by format.
struct AdFill {
  std::array<std::array<double, kFormats.size()>, kNetworks.size()> rate{};
};

[[nodiscard]] AdFill readAdFill(const JsonFile& file);
// A launch's networks fill or fail each format as drawn from the rates: a network that has no
// ad of a kind for this player today keeps having none until the next launch.
void applyAdFill(engine::World& world, const AdFill& fill, engine::Random& random);

}  // namespace simulate
