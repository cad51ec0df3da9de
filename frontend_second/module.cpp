/*
 * Registers the types of the second menu set and its mission with the engine, grouped as screen
 * basics, menu screens and gameplay. A component added to this set needs its header included here
 * and its type named in one of the calls.
 */
#include "engine/core/modules.h"
#include "frontend_second/character_health.h"
#include "frontend_second/character_selection.h"
#include "frontend_second/game_manager_script.h"
#include "frontend_second/level_selection.h"
#include "frontend_second/main_menu.h"
#include "frontend_second/menu_manager.h"
#include "frontend_second/mode_selection.h"
#include "frontend_second/screens.h"
#include "frontend_second/second_life_video.h"
#include "frontend_second/second_mission.h"
#include "frontend_second/splash_screen.h"

namespace frontend_second {

void registerModule(engine::Modules& modules) {
  modules.types<ScreenData, Screens, MenuManager, SplashScreen>();
  modules.types<MainMenu, ModeSelection, LevelSelection, CharacterSelection>();
  modules.types<GameManagerScript, SecondLifeVideo, SecondMission, CharacterHealth>();
}

}  // namespace frontend_second
