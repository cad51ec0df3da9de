/*
 * On start, asks the world's scene manager for the scene named in a reflected field.
 */
#include "engine/scene/scene_loader.h"

#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"

namespace engine {

void SceneLoader::reflect(Reflect<SceneLoader>& r) {
  r.field("sceneName", &SceneLoader::sceneName);
}

void SceneLoader::start() {
  world().scenes().load(sceneName);
}

}  // namespace engine
