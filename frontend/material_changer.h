#pragma once

#include <vector>

#include "engine/core/world.h"
#include "engine/reflect/reflect.h"
#include "engine/widgets/renderer.h"

namespace frontend {

// One skin: the materials a character's model wears.
struct MaterialData {
  MECHSHIFT_TYPE(MaterialData);

 public:
  std::vector<engine::Asset<engine::Material>> mats;
};

// On the player's model in play: dresses the renderer of its object in the skin of the
// character chosen in the shop, when that character has one.
class MaterialChanger final : public engine::Component {
  MECHSHIFT_TYPE(MaterialChanger);

 public:
  std::vector<MaterialData> mats;  // by character index

 protected:
  void start() override;
};

}  // namespace frontend
