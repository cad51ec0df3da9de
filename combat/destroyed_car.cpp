/*
 * Each enabled rigid body found among the children gets the same force, centre and radius;
 * disabled ones are skipped.
 */
#include "combat/destroyed_car.h"

#include "engine/physics/rigid_body.h"

namespace combat {

void DestroyedCar::reflect(engine::Reflect<DestroyedCar>& /*r*/) {}

void DestroyedCar::onEnable() {
  for (engine::RigidBody* part : sceneObject().findAllInChildren<engine::RigidBody>(true)) {
    if (part->isEnabled()) part->addExplosionForce(kForce, kCentre, kRadius);
  }
}

}  // namespace combat
