#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "viewer/interface_layout.h"

namespace engine {
class World;
}

namespace viewer {

// A player's input on the desktop, as the phone's: a click or touch on a drawn button is a
// tap (pointer down, up, and a click when it is let go over the button); keys and a game
// controller's buttons tap the buttons whose layout names them (held while pressed); WASD,
// the arrows and the left stick are the touch axes; Esc is the back key.
class InputRouter {
 public:
  // widgets: what is drawn now, in window pixels.
  void handle(const SDL_Event& event, engine::World& world, const std::vector<DrawnWidget>& widgets,
              glm::vec2 window);
  // The axes from the keys and the stick, once the player has touched anything.
  void applyAxes(engine::World& world) const;
  // Whether the player has pressed, clicked or moved anything yet.
  [[nodiscard]] bool touched() const { return touched_; }

 private:
  struct Held {
    engine::Ref<engine::SceneObject> object;
    Rect rect;
    bool byKey = false;
  };
  void pointerDown(int64_t pointer, glm::vec2 at, engine::World& world,
                   const std::vector<DrawnWidget>& widgets);
  void pointerUp(int64_t pointer, glm::vec2 at, engine::World& world);
  void keyDown(const std::string& key, engine::World& world,
               const std::vector<DrawnWidget>& widgets);
  void keyUp(const std::string& key, engine::World& world);
  void keyboard(const SDL_KeyboardEvent& key, engine::World& world,
                const std::vector<DrawnWidget>& widgets);
  void controllerButton(const SDL_ControllerButtonEvent& button, engine::World& world,
                        const std::vector<DrawnWidget>& widgets);
  void press(int64_t pointer, const DrawnWidget& widget, bool byKey, engine::World& world);

  std::map<int64_t, Held> held_;  // by pointer: the mouse, a finger, a key
  std::map<std::string, bool> directions_;
  glm::vec2 stick_{0.0f};
  bool touched_ = false;
};

}  // namespace viewer
