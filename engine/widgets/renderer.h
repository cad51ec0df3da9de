#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/reflect/reflect.h"

namespace engine {

// A surface look shared by every renderer naming it: changing it changes them all.
struct Material : AssetRecord {
  MECHSHIFT_TYPE(Material);

 public:
  glm::vec2 mainTextureOffset{0.0f};
  Color color{1, 1, 1, 1};
};

// Draws its object with a list of materials; only the list is kept headless.
class Renderer final : public Component {
  MECHSHIFT_TYPE(Renderer);

 public:
  std::vector<Asset<Material>> materials;

  void setMaterials(std::vector<Asset<Material>> list) { materials = std::move(list); }
};

}  // namespace engine
