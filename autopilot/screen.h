#pragma once

#include <string>
#include <string_view>

namespace engine {
class SceneObject;
}

// What a person reads off what is shown: buttons, labels and bars (Sight finds the objects).
// Every reader changes nothing.
namespace autopilot {

// A shown object of that name below root; null when none.
[[nodiscard]] engine::SceneObject* shownUnder(const engine::SceneObject& root,
                                              std::string_view name);
[[nodiscard]] bool canTap(const engine::SceneObject& button);
// The text of a label on the object; empty without one.
[[nodiscard]] std::string textOf(const engine::SceneObject* object);
// How full the bar's fill image is, 0..1; -1 without one.
[[nodiscard]] float fillOf(const engine::SceneObject* object);
// The first whole number in a text ("LEVEL : 3" gives 3); -1 when there is none.
[[nodiscard]] int firstNumber(std::string_view text);

}  // namespace autopilot
