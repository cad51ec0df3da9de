// Templates, resources, assets, animation controllers and build lists from outside: each is
// a content error or content that works; nothing else may escape, crash or leak. The first
// byte chooses which file the rest of the input is.
#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/animation/animator.h"
#include "engine/core/modules.h"
#include "engine/core/world.h"
#include "engine/scene/assets.h"
#include "engine/scene/content_error.h"
#include "engine/scene/scene_manager.h"
#include "fuzz/fuzz_folder.h"

namespace {

using engine::ContentError;
using engine::World;

void steps(World& world, int frames) {
  for (int i = 0; i < frames; ++i) world.step();
}

// A null original, as a resource lookup may give, is skipped. Otherwise it is instantiated twice,
// the second time with the first copy as an argument, and two frames let the copies run.
void useTemplate(World& world, engine::SceneObject* original) {
  if (original == nullptr) return;
  engine::SceneObject& copy = world.instantiate(*original, {1, 2, 3}, {1, 0, 0, 0});
  (void)world.instantiate(*original, &copy, true);
  steps(world, 2);
}

// Every asset the file names, by its type and name.
void findAssets(World& world, std::string_view text) {
  // With exceptions turned off, malformed JSON yields a discarded value, which is not an object,
  // so the next check ends the search.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_object()) return;
  for (const auto& [kind, assets] : doc.items()) {
    const engine::TypeInfo* type = world.types().find(kind);
    if (type == nullptr || !assets.is_object()) continue;
    for (const auto& [name, fields] : assets.items()) {
      // Caught for each asset, so that one with bad content does not keep the rest from being
      // looked up.
      try {
        (void)world.assets().find(*type, name);
      } catch (const ContentError&) {
      }
    }
  }
}

void animate(World& world) {
  // The controller name matches animation/Fuzz.json, the file written for this kind of input.
  world.createObject("Animated").add<engine::Animator>().controller = "Fuzz";
  steps(world, 3);
}

void useBuild(World& world) {
  world.scenes().load(0);
  auto load = world.scenes().loadAsync(1);
  steps(world, 6);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Static, so one folder serves every input of the process.
  static const fuzz::FuzzFolder folder;
  if (size == 0) return 0;
  static constexpr const char* kFiles[] = {"templates/Fuzz.json", "resources/Fuzz.json",
                                           "assets/fuzz.json", "animation/Fuzz.json",
                                           "builds.json"};
  // The remainder picks the file: a first byte of 7 gives 7 % 5 = 2, assets/fuzz.json.
  const size_t kind = data[0] % std::size(kFiles);
  const std::string_view text = fuzz::bytesOf(data + 1, size - 1);
  // The last input may have written a different file, which this world would otherwise find beside
  // its own.
  folder.clear("content");
  folder.write(std::string("content/") + kFiles[kind], text);
  engine::WorldConfig config;
  config.contentDir = folder.path("content");
  config.modules = engine::linkedModules();
  // The world is built inside the try as well, since content may already be refused there. Only
  // ContentError is caught; another exception escapes and counts as a finding.
  try {
    World world(config);
    if (kind == 0) useTemplate(world, &world.assets().getTemplate("Fuzz"));
    if (kind == 1) useTemplate(world, world.assets().loadResource("Fuzz"));
    if (kind == 2) findAssets(world, text);
    if (kind == 3) animate(world);
    if (kind == 4) useBuild(world);
  } catch (const ContentError&) {
  }
  return 0;
}
