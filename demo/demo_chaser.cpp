/*
 * Each frame the chaser either moves or fires, never both, depending on the measured distance.
 */
#include "demo/demo_chaser.h"

#include "engine/navigation/nav_agent.h"

namespace demo {

void DemoChaser::reflect(engine::Reflect<DemoChaser>& r) {
  r.field("target", &DemoChaser::target)
      .field("launcher", &DemoChaser::launcher)
      .field("range", &DemoChaser::range)
      .field("distance", &DemoChaser::distance)
      .field("shots", &DemoChaser::shots);
}

void DemoChaser::update() {
  if (!target) return;
  const glm::vec3 goal = target->position();
  distance = glm::length(goal - sceneObject().position());
  // Without an agent the distance is still updated, but the object neither moves nor fires.
  auto* agent = find<engine::NavAgent>();
  if (agent == nullptr) return;
  // Exactly at range counts as close enough: with 8, a distance of 8 stops and fires.
  if (distance > range) {
    agent->resume();
    agent->setDestination(goal);
    return;
  }
  agent->stop();
  fireAt(goal);
}

void DemoChaser::fireAt(glm::vec3 point) {
  engine::SceneObject& self = sceneObject();
  // Level: the gun is at chest height, the target's position at its feet.
  self.lookAt(glm::vec3(point.x, self.position().y, point.z));
  // A refused shot leaves the count unchanged.
  if (launcher && launcher->Shoot()) ++shots;
}

}  // namespace demo
