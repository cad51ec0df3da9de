/*
 * Initialize stores the template and canvas in the world's statics, and Createfloatingtext copies
 * that template for each text. Initialize has to come first, since without a template no text
 * appears.
 */
#include "combat/popping_text_controller.h"

#include "engine/camera/camera.h"
#include "engine/scene/assets.h"

namespace combat {

void PoppingTextController::reflect(engine::Reflect<PoppingTextController>& r) {
  r.staticField("pointPoptext", &Statics::pointPoptext)
      .staticField("canvas", &Statics::canvas)
      .staticOp("Initialize", &PoppingTextController::Initialize)
      .staticOp("Createfloatingtext", &PoppingTextController::Createfloatingtext);
}

void PoppingTextController::Initialize(engine::World& world) {
  Statics& statics = world.statics<Statics>();
  statics.canvas = world.findActiveObject(kCanvasName);
  // The canvas is looked up on every call, but a template already loaded is kept.
  if (statics.pointPoptext) return;
  if (engine::SceneObject* original = world.assets().loadResource(kTemplatePath)) {
    statics.pointPoptext = original->find<FloatingText>();
  }
}

void PoppingTextController::Createfloatingtext(engine::World& world, std::string text,
                                               engine::Ref<engine::SceneObject> location) {
  Statics& statics = world.statics<Statics>();
  if (!statics.pointPoptext) return;
  engine::SceneObject& popup =
      world.instantiate(statics.pointPoptext->sceneObject(), statics.canvas.get(), false);
  const engine::Camera* camera = engine::mainCamera(world);
  // With no camera or no location, the popup stays where instantiate placed it.
  if (camera != nullptr && location) {
    const glm::vec3 screen = camera->worldToScreenPoint(location->position());
    // Only the screen x and y are used; the depth is replaced by 0 to keep the popup flat on the
    // canvas.
    popup.setPosition({screen.x, screen.y, 0.0f});
  }
  if (auto* floating = popup.find<FloatingText>()) floating->SetText(std::move(text));
}

}  // namespace combat
