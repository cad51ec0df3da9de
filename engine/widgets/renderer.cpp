/*
 * Registers a material's texture offset and color, and the list of materials a renderer holds.
 */
#include "engine/widgets/renderer.h"

namespace engine {

void Material::reflect(Reflect<Material>& r) {
  r.field("mainTextureOffset", &Material::mainTextureOffset).field("color", &Material::color);
}

void Renderer::reflect(Reflect<Renderer>& r) {
  r.field("materials", &Renderer::materials);
}

}  // namespace engine
