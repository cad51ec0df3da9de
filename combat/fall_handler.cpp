/*
 * Each physics step casts a ray straight down and picks a phase from the distance to ground or
 * buildings. High up, flyDown holds the pose; lower down, the Land parameter is set and landOff is
 * booked. landOff undoes what flyDown set and clears the inPower flag that CustomAttacks::Attack
 * checks before starting.
 */
#include "combat/fall_handler.h"

#include "combat/tags.h"
#include "engine/physics/physics_world.h"
#include "gameplay/play_controller.h"

namespace combat {

namespace {
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
}  // namespace

void FallHandler::reflect(engine::Reflect<FallHandler>& r) {
  r.field("wind", &FallHandler::wind)
      .field("playerAnim", &FallHandler::playerAnim)
      .field("customAttacksScript", &FallHandler::customAttacksScript)
      .op("landOff", &FallHandler::landOff)
      .op("landparticleOn", &FallHandler::landparticleOn);
}

void FallHandler::physicsStep() {
  auto* physics = world().findService<engine::PhysicsWorld>();
  if (physics == nullptr) return;
  const auto hit = physics->raycast(sceneObject().position(), -kUp, kRayLength);
  if (!hit) return;
  const std::string& tag = hit->object->tag();
  if (tag != kGroundTag && tag != kBuildingsTag) return;
  // A distance of 12 or exactly 10 holds the pose, 6 books the landing, and 2 or less starts
  // nothing new.
  if (hit->distance >= kHigh) {
    flyDown();
  } else if (hit->distance > kLow) {
    setBool(land_, true);
    invoke("landOff", engine::gameSeconds(kLandSeconds));  // one more for every step in this band
  }
}

void FallHandler::flyDown() {
  if (playerAnim) playerAnim->setLayerWeight(kFlyDownLayer, 1.0f);
  setBool(flyDown_, true);
  if (wind) wind->setActive(true);
  setInPower(true);
}

void FallHandler::landOff() {
  if (playerAnim) playerAnim->setLayerWeight(kFlyDownLayer, 0.0f);
  if (wind) wind->setActive(false);
  setBool(flyDown_, false);
  setBool(land_, false);
  if (auto* game = gameplay::playController(world())) game->DisableFallDetect();
  setInPower(false);
}

// If the detector is switched off before landOff has run, this stops the wind and lets power
// attacks start again.
void FallHandler::onDisable() {
  if (wind) wind->setActive(false);
  setInPower(false);
}

void FallHandler::setInPower(bool inPower) {
  if (customAttacksScript) customAttacksScript->inPower = inPower;
}

void FallHandler::setBool(engine::Animator::Parameter& parameter, bool value) {
  if (playerAnim) playerAnim->setBool(parameter, value);
}

}  // namespace combat
