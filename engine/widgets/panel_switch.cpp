/*
 * Registers showing and hiding the panel as operations with names.
 */
#include "engine/widgets/panel_switch.h"

namespace engine {

void PanelSwitch::reflect(Reflect<PanelSwitch>& r) {
  r.op("Show", &PanelSwitch::Show).op("Hide", &PanelSwitch::Hide);
}

}  // namespace engine
