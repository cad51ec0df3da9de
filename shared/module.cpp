/*
 * Registers the two sound components as types of the shared module.
 */
#include "engine/core/modules.h"
#include "shared/audio_handler.h"
#include "shared/audio_script.h"

namespace shared {

void registerModule(engine::Modules& modules) {
  modules.types<AudioScript, AudioHandler>();
}

}  // namespace shared
