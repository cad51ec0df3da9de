/*
 * Attack claims inPower and starts an animation, whose hooks drive the rest: CameraShake sets the
 * noise profile, spawns the effect for attackNo and calls Damage, and StopShake puts the form back
 * to normal. Until StopShake or onDisable clears inPower, Attack refuses every new request, so an
 * attack animation needs its StopShake hook. The fall handler writes the same flag to block
 * attacks during a drop.
 */
#include "combat/custom_attacks.h"

#include "combat/ai_damage.h"
#include "engine/physics/physics_world.h"

namespace combat {

void CustomAttacks::reflect(engine::Reflect<CustomAttacks>& r) {
  r.field("layerMask", &CustomAttacks::layerMask)
      .field("animStateName", &CustomAttacks::animStateName)
      .field("cam", &CustomAttacks::cam)
      .field("noiseProfile", &CustomAttacks::noiseProfile)
      .field("powerParticle", &CustomAttacks::powerParticle)
      .field("powerPoint", &CustomAttacks::powerPoint)
      .field("damageRadius", &CustomAttacks::damageRadius)
      .field("handParticle", &CustomAttacks::handParticle)
      .field("rb", &CustomAttacks::rb)
      .field("anim", &CustomAttacks::anim)
      .field("footSounds", &CustomAttacks::footSounds)
      .field("source", &CustomAttacks::source)
      .field("inPower", &CustomAttacks::inPower)
      .field("attackNo", &CustomAttacks::attackNo)
      .field("powerFill", &CustomAttacks::powerFill)
      .field("powerEnd", &CustomAttacks::powerEnd)
      .op("Attack", &CustomAttacks::Attack)
      .op("ShowParticle", &CustomAttacks::ShowParticle)
      .op("PowerFill", &CustomAttacks::PowerFill)
      .op("CameraShake", &CustomAttacks::CameraShake)
      .op("Damage", &CustomAttacks::Damage)
      .op("SpawnParticle", &CustomAttacks::SpawnParticle)
      .op("PowerEnd", &CustomAttacks::PowerEnd)
      .op("StopShake", &CustomAttacks::StopShake)
      .op("RightFoot", &CustomAttacks::RightFoot)
      .op("LeftFoot", &CustomAttacks::LeftFoot)
      .op("ResetAnimWeight", &CustomAttacks::ResetAnimWeight);
}

void CustomAttacks::start() {
  // Both references are replaced by what find returns, so values given to rb and anim in content
  // do not survive the start.
  rb = find<engine::RigidBody>();
  anim = find<engine::Animator>();
}

void CustomAttacks::Attack(int no) {
  if (inPower || (no != 0 && no != 1)) return;
  // Content that names no state for this attack would leave the form busy for good.
  if (no >= static_cast<int>(animStateName.size())) return;
  inPower = true;
  if (no == 0) setKinematic(true);  // attack 0 holds the form still
  setAttackWeight(1.0f);
  if (anim) anim->play(animStateName[no], kAttackLayer);
  attackNo = no;
}

void CustomAttacks::ShowParticle() {
  showHand(true);
}

void CustomAttacks::CameraShake() {
  if (platform::CameraNoise* shake = noise()) shake->setProfile(noiseProfile.get());
  // The effect list may be shorter than the list of states, so the index is checked; an attack
  // without an effect still shakes the camera and does its damage.
  if (attackNo >= 0 && attackNo < static_cast<int>(powerParticle.size())) {
    SpawnParticle(powerParticle[attackNo]);
  }
  Damage();
}

void CustomAttacks::Damage() {
  auto* physics = world().findService<engine::PhysicsWorld>();
  if (physics == nullptr) return;
  const auto mask = static_cast<engine::LayerMask>(layerMask);
  for (engine::Collider* collider :
       physics->overlapSphere(sceneObject().position(), damageRadius, mask)) {
    // A collider on a part of an enemy finds the enemy's health on the nearest ancestor.
    if (AIDamage* enemy = collider->sceneObject().findInParents<AIDamage>()) {
      // With a powerDamage of 20 and three colliders inside the sphere, an enemy is hit three
      // times and loses up to 60 health.
      enemy->Damage(enemy->powerDamage);
    }
  }
}

void CustomAttacks::SpawnParticle(engine::Ref<engine::SceneObject> particle) {
  if (!particle) return;
  const glm::vec3 at = powerPoint ? powerPoint->position() : sceneObject().position();
  // Only the place comes from powerPoint, or from the form when that is unset; the rotation is the
  // template's own, whichever way the form faces.
  engine::SceneObject& effect = world().instantiate(*particle, at, particle->rotation());
  world().destroy(effect, kEffectSeconds);
}

void CustomAttacks::StopShake() {
  // This runs for both attacks, though only attack 0 made the body kinematic.
  setKinematic(false);
  showHand(false);
  setAttackWeight(0.0f);
  inPower = false;
  if (platform::CameraNoise* shake = noise()) shake->clearProfile();
}

// A form disabled in mid-attack may not reach its StopShake hook. Without this reset inPower would
// stay true and Attack would refuse every request after the form is enabled again.
void CustomAttacks::onDisable() {
  showHand(false);
  setAttackWeight(0.0f);
  inPower = false;
  setKinematic(false);
}

void CustomAttacks::setAttackWeight(float weight) {
  if (anim) anim->setLayerWeight(kAttackLayer, weight);
}

void CustomAttacks::setKinematic(bool kinematic) {
  if (rb) rb->setKinematic(kinematic);
}

void CustomAttacks::showHand(bool shown) {
  if (handParticle) handParticle->setActive(shown);
}

// Looked up on each call, so a change of cam takes effect at once; null when cam is unset or has
// no noise component.
platform::CameraNoise* CustomAttacks::noise() const {
  return cam ? cam->find<platform::CameraNoise>() : nullptr;
}

void CustomAttacks::play(const engine::Asset<engine::AudioClip>& clip) {
  if (source && clip) source->PlayOneShot(clip);
}

void CustomAttacks::playFootstep(size_t index) {
  // With a single clip in the list the right foot sounds and the left, index 1, is silent.
  if (index < footSounds.size()) play(footSounds[index]);
}

}  // namespace combat
