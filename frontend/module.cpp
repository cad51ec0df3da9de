/*
 * Tells the engine which component types the front end brings, grouped over several calls that add
 * to the same registry. Each type named needs its header included above. A new front-end component
 * has to be listed here as well as written, because no other step in this function picks it up.
 */
#include "engine/core/modules.h"
#include "frontend/character_info.h"
#include "frontend/character_selection_script.h"
#include "frontend/cross_promotion_handler.h"
#include "frontend/level_selection_script.h"
#include "frontend/link_text.h"
#include "frontend/loading_script.h"
#include "frontend/main_menu_script.h"
#include "frontend/material_changer.h"
#include "frontend/mode_selection_script.h"
#include "frontend/on_enable_disable_button.h"
#include "frontend/on_enable_disable_dialogues.h"
#include "frontend/on_enable_disable_event_handler.h"
#include "frontend/splash_controller.h"

namespace frontend {

void registerModule(engine::Modules& modules) {
  modules.types<OnEnableDisableButton, OnEnableDisableDialogues>();
  modules.types<OnEnableDisableEventHandler, LinkText, CrossPromotionHandler>();
  modules.types<SplashController, MainMenuScript, LoadingScript>();
  modules.types<ModeSelectionScript, LevelSelectionScript>();
  modules.types<characterSelectionScript, characterInfo, MaterialData, MaterialChanger>();
}

}  // namespace frontend
