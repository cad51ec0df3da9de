#pragma once

#include <string_view>

// Object tags with a meaning to the combat components.
namespace combat {

inline constexpr std::string_view kPlayerTag = "Player";        // every player form
inline constexpr std::string_view kFailedTag = "Failed";        // instant-death zones
inline constexpr std::string_view kGroundTag = "Ground";        // surfaces a drop lands on
inline constexpr std::string_view kBuildingsTag = "Buildings";  // the same

}  // namespace combat
