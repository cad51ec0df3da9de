#pragma once

#include <string_view>

// The scene names the game loads by; the build list registers each (with its aliases).
namespace scenes {

inline constexpr std::string_view Gameplay = "Gameplay";  // reloaded by Restart and NextLevel
inline constexpr std::string_view GamePlay = "GamePlay";  // the level selection's name for it
inline constexpr std::string_view OpenWorldMode = "OpenWorldMode";
inline constexpr std::string_view Menu = "Menu";
inline constexpr std::string_view Home = "Home";  // the second gameplay controller's way home

}  // namespace scenes
