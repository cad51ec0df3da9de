/*
 * Turns two input axes into a step in the xy plane; z stays as it was.
 */
#include "demo/demo_mover.h"

namespace demo {

void DemoMover::reflect(engine::Reflect<DemoMover>& r) {
  r.field("speed", &DemoMover::speed);
}

void DemoMover::update() {
  const engine::Input& input = world().input();
  const glm::vec3 direction(input.axis("Horizontal"), input.axis("Vertical"), 0.0f);
  engine::SceneObject& self = sceneObject();
  // At speed 2, a full axis and 0.5 seconds move it 1 unit.
  self.setPosition(self.position() + direction * speed * world().clock().deltaTime());
}

}  // namespace demo
