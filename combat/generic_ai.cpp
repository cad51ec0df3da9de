/*
 * Drives an enemy through a fixed chain each frame: measure the distance, keep or find a target,
 * choose a behaviour, act on it and mirror it in the animator. Shooting runs beside that chain as
 * sequences: Attack starts Shoot, which starts Wait once the magazine is empty, and
 * inAttackSubState holds off further starts meanwhile. Shoot only sets the trigger and counts the
 * round; SpawnBullet makes the projectile.
 */
#include "combat/generic_ai.h"

#include <glm/geometric.hpp>

#include "combat/tags.h"

namespace combat {

void GenericAI::reflect(engine::Reflect<GenericAI>& r) {
  r.field("behavior", &GenericAI::behavior)
      .field("anim", &GenericAI::anim)
      .field("target", &GenericAI::target)
      .field("nav", &GenericAI::nav)
      .field("col", &GenericAI::col)
      .field("distance", &GenericAI::distance)
      .field("distanceToAttack", &GenericAI::distanceToAttack)
      .field("inAttackSubState", &GenericAI::inAttackSubState)
      .field("bulletTemplate", &GenericAI::bulletTemplate)
      .field("bulletSpawnPoint", &GenericAI::bulletSpawnPoint)
      .field("currentAmmo", &GenericAI::currentAmmo)
      .field("maxAmmo", &GenericAI::maxAmmo)
      .op("UpdateTarget", &GenericAI::UpdateTarget)
      .op("ChangeState", &GenericAI::ChangeState)
      .op("Behave", &GenericAI::Behave)
      .op("ChangeAnimatorState", &GenericAI::ChangeAnimatorState)
      .op("Attack", &GenericAI::Attack)
      .op("SpawnBullet", &GenericAI::SpawnBullet)
      .op("SelfDestruct", &GenericAI::SelfDestruct);
}

void GenericAI::start() {
  anim = find<engine::Animator>();
  nav = find<engine::NavAgent>();
  col = find<engine::Collider>();
}

// The order matters: ChangeState reads the distance and target, and the later steps read the
// behavior it picks.
void GenericAI::update() {
  measure();
  UpdateTarget();
  ChangeState();
  Behave();
  ChangeAnimatorState();
  if (behavior == MyBehaviour::Attack) faceTarget();
}

void GenericAI::measure() {
  if (target) distance = glm::distance(sceneObject().position(), target->position());
}

void GenericAI::UpdateTarget() {
  // A target stays while its object exists, even inactive (a form switched away).
  if (target) return;
  target = world().findActiveWithTag(kPlayerTag);
}

void GenericAI::ChangeState() {
  if (!target) {
    behavior = MyBehaviour::Wander;
  } else {
    // The limit itself is in range: with distanceToAttack at 10, a distance of 10 attacks and 10.1
    // follows.
    behavior = distance <= distanceToAttack ? MyBehaviour::Attack : MyBehaviour::Find;
  }
}

void GenericAI::Behave() {
  switch (behavior) {
    case MyBehaviour::Find:
      if (nav) {
        nav->resume();
        // Set again each frame, so the agent follows a target that moves.
        if (target) nav->setDestination(target->position());
      }
      faceTarget();
      break;
    case MyBehaviour::Attack:
      Attack();
      if (nav) nav->stop();
      break;
    case MyBehaviour::Wander:
      if (nav) nav->resume();
      break;
  }
}

void GenericAI::ChangeAnimatorState() {
  const bool attacking = behavior == MyBehaviour::Attack;
  // The other flag is cleared first, so Walk and Attack are never both set here. Find and Wander
  // both count as walking.
  setBool(attacking ? walk_ : attack_, false);
  setBool(attacking ? attack_ : walk_, true);
}

void GenericAI::Attack() {
  if (inAttackSubState) return;
  // Raised before the sequence starts, so Attack calls in the following frames return at once.
  inAttackSubState = true;
  startSequence(Shoot());
}

engine::Sequence GenericAI::Shoot() {
  if (currentAmmo > 0) {
    setTrigger(shoot_);
    --currentAmmo;
    co_await engine::waitGameSeconds(kShotSeconds);
    inAttackSubState = false;
  } else {
    // The last round leaves currentAmmo at 0, but the reload starts only on the next accepted
    // attack: from 30 rounds, the 31st.
    inAttackSubState = true;
    startSequence(Wait());
  }
  co_await engine::waitFrame();
}

engine::Sequence GenericAI::Wait() {
  setTrigger(wait_);
  co_await engine::waitRealSeconds(kReloadSeconds);
  // No wait separates these two lines, so the next attack finds the magazine already full.
  inAttackSubState = false;
  currentAmmo = maxAmmo;
}

void GenericAI::SpawnBullet() {
  if (!bulletTemplate) return;
  // Without a spawn point the bullet starts at the enemy's own position and rotation.
  const engine::SceneObject& muzzle = bulletSpawnPoint ? *bulletSpawnPoint : sceneObject();
  engine::SceneObject& bullet =
      world().instantiate(*bulletTemplate, muzzle.position(), muzzle.rotation());
  world().destroy(bullet, kBulletSeconds);
}

void GenericAI::faceTarget() {
  if (target) sceneObject().lookAt(target->position());
}

void GenericAI::setBool(engine::Animator::Parameter& parameter, bool value) {
  if (anim) anim->setBool(parameter, value);
}

void GenericAI::setTrigger(engine::Animator::Parameter& parameter) {
  if (anim) anim->setTrigger(parameter);
}

}  // namespace combat
