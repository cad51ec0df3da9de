/*
 * Finds a scene's first root of a given name, passing over destroyed ones.
 */
#include "engine/scene/scene.h"

#include "engine/core/object.h"

namespace engine {

SceneObject* Scene::findRoot(std::string_view name) const {
  for (SceneObject* root : roots_) {
    if (!root->isDestroyed() && root->name() == name) return root;
  }
  return nullptr;
}

}  // namespace engine
