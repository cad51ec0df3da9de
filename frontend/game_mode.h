#pragma once

#include "engine/reflect/reflect.h"

namespace frontend {

// The game mode; its number is what "Mode" holds.
enum class GameMode { OpenWorldMode, MissionMode };

}  // namespace frontend

MECHSHIFT_ENUM(frontend::GameMode, {"OpenWorldMode", frontend::GameMode::OpenWorldMode},
               {"MissionMode", frontend::GameMode::MissionMode});
