#pragma once

#include <string>
#include <string_view>

namespace engine {
class World;
class SceneObject;
}  // namespace engine

// What a person sees: shown objects and panels, tappable buttons, labels and bars. Every
// reader takes the world as const and changes nothing in it.
namespace autopilot {

// The first object of that name shown on screen (active in the hierarchy); null when none.
[[nodiscard]] engine::SceneObject* shown(const engine::World& world, std::string_view name);
// A shown object of that name below root; null when none.
[[nodiscard]] engine::SceneObject* shownUnder(const engine::SceneObject& root,
                                              std::string_view name);
// A button a finger can tap, named so, under the shown panel; null when there is none.
[[nodiscard]] engine::SceneObject* tappable(const engine::World& world, std::string_view panel,
                                            std::string_view button);
[[nodiscard]] bool canTap(const engine::SceneObject& button);
// The text of a label on the object; empty without one.
[[nodiscard]] std::string textOf(const engine::SceneObject* object);
// How full the bar's fill image is, 0..1; -1 without one.
[[nodiscard]] float fillOf(const engine::SceneObject* object);
// The first whole number in a text ("LEVEL : 3" gives 3); -1 when there is none.
[[nodiscard]] int firstNumber(std::string_view text);

}  // namespace autopilot
