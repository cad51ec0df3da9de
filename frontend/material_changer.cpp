/*
 * Reads the index the shop keeps in its static field once, at start, and hands the matching skin's
 * materials to the renderer. A later change of the index does not reach a model already dressed.
 */
#include "frontend/material_changer.h"

#include "frontend/character_selection_script.h"

namespace frontend {

void MaterialData::reflect(engine::Reflect<MaterialData>& r) {
  r.field("mats", &MaterialData::mats);
}

void MaterialChanger::reflect(engine::Reflect<MaterialChanger>& r) {
  r.field("mats", &MaterialChanger::mats);
}

void MaterialChanger::start() {
  auto* renderer = find<engine::Renderer>();
  const int chosen = world().statics<characterSelectionScript::Statics>().characterIndex;
  // With 3 skins, indexes 0 to 2 pass; -1 or 3 leaves the model's own materials on.
  if (renderer == nullptr || chosen < 0 || static_cast<size_t>(chosen) >= mats.size()) return;
  const MaterialData& skin = mats[static_cast<size_t>(chosen)];
  // A skin with no materials also keeps the model as it is.
  if (!skin.mats.empty()) renderer->setMaterials(skin.mats);
}

}  // namespace frontend
