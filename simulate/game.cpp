/*
 * Answers questions about the save and the active scene through the road's names, reading the
 * store afresh on each call, and waits for screens through the driver.
 */
#include "simulate/game.h"

#include <fmt/format.h>

#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/store.h"

namespace simulate {

std::string withNumber(const std::string& text, int number) {
  std::string out = text;
  // Only the first "{}" is replaced: "owned_{}" with 3 gives "owned_3". Text without one comes
  // back unchanged.
  const size_t at = out.find("{}");
  if (at != std::string::npos) out.replace(at, 2, std::to_string(number));
  return out;
}

int64_t Game::coins() const {
  return world_->store().getInt(road_.keys.coins);
}

int Game::stored(const std::string& key) const {
  return world_->store().getInt(key);
}

// Character 0 counts as owned without a look at the store.
bool Game::owns(int character) const {
  return character == 0 || stored(withNumber(road_.keys.owned, character)) != 0;
}

bool Game::inScene(const std::string& name) const {
  const engine::Scene* scene = world_->scenes().activeScene();
  return scene != nullptr && scene->name() == name;
}

void Game::awaitShown(const std::string& path, double seconds) {
  driver_.awaitOrFail([this, &path] { return driver_.shown(path); }, seconds, path);
}

}  // namespace simulate
