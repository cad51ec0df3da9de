#include "frontend_second/menu_manager.h"

#include "frontend_second/content_index.h"

namespace frontend_second {

void MenuManager::reflect(engine::Reflect<MenuManager>& r) {
  r.field("menuObjects", &MenuManager::menuObjects).op("LoadMenu", &MenuManager::LoadMenu);
}

// A menu the scene does not have is its mistake: the menu shown stays.
void MenuManager::LoadMenu(int no) {
  if (!indexInScene(*this, "LoadMenu", no, menuObjects, "menuObjects")) return;
  for (const engine::Ref<engine::SceneObject>& menu : menuObjects) engine::setActive(menu, false);
  engine::setActive(menuObjects[static_cast<size_t>(no)], true);
}

}  // namespace frontend_second
