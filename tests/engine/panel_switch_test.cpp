/*
 * Wires a button's click to a panel's Hide by method name through a scene listener, then checks
 * that clicking deactivates the dialog and that calling Show activates it again.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/widgets/button.h"
#include "engine/widgets/panel_switch.h"

namespace engine {
namespace {

TEST(WidgetPanelSwitch, ButtonsShowAndHideObjectsThroughIt) {
  World world;
  SceneObject& dialog = world.createObject("Dialog");
  auto& panel = dialog.add<PanelSwitch>();
  auto& close = world.createObject("Close").add<Button>();
  close.onClick.sceneListeners.push_back({Ref<Component>(&panel), "Hide", {}});
  close.click();
  EXPECT_FALSE(dialog.activeSelf());
  panel.Show();
  EXPECT_TRUE(dialog.activeSelf());
}

}  // namespace
}  // namespace engine
