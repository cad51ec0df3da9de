// Scene files from outside: a load is a content error or a scene that runs; nothing else may
// escape, crash or leak.
#include <cstddef>
#include <cstdint>

#include "engine/core/modules.h"
#include "engine/core/world.h"
#include "engine/scene/content_error.h"
#include "engine/scene/scene_manager.h"
#include "fuzz/fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzz::FuzzFolder folder;
  const std::string file = folder.write("scene.json", fuzz::bytesOf(data, size));
  engine::WorldConfig config;
  config.contentDir = MECHSHIFT_FUZZ_CONTENT_DIR;
  config.modules = engine::linkedModules();
  engine::World world(config);
  try {
    world.scenes().loadFile(file);
  } catch (const engine::ContentError&) {
    return 0;
  }
  for (int frame = 0; frame < 3; ++frame) world.step();
  const std::vector<engine::SceneObject*> objects = world.objectsInOrder();
  for (const engine::SceneObject* object : objects) (void)object->position();
  if (!objects.empty()) (void)world.instantiate(*objects.front(), objects.back(), true);
  world.step();
  return 0;
}
