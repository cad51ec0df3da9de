#pragma once

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/reflect/reflect.h"

namespace combat {

enum class MyBehaviour { Find, Attack, Wander };

// The brain of a ground enemy: it finds the player, walks to it with its navigation agent,
// and within range stands and shoots: single shots a second apart, then a reload on real
// time once the magazine is empty. The animation's "Shoot" clip spawns the projectiles.
class GenericAI final : public engine::Component {
  MECHSHIFT_TYPE(GenericAI);

 public:
  static constexpr double kShotSeconds = 1.0;     // game time
  static constexpr double kReloadSeconds = 2.28;  // real time
  static constexpr double kBulletSeconds = 3.0;   // a projectile's life, game time

  MyBehaviour behavior = MyBehaviour::Find;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::SceneObject> target;
  engine::Ref<engine::NavAgent> nav;
  engine::Ref<engine::Collider> col;
  float distance = 0.0f;
  float distanceToAttack = 10.0f;
  bool inAttackSubState = false;  // a shot or a reload is in progress
  engine::Ref<engine::SceneObject> bulletTemplate;
  engine::Ref<engine::SceneObject> bulletSpawnPoint;
  int currentAmmo = 30;
  int maxAmmo = 30;

  // The four stages of the frame step, in order.
  void UpdateTarget();
  void ChangeState();
  void Behave();
  void ChangeAnimatorState();
  // One step of the shooting cycle, unless one is running.
  void Attack();
  engine::Sequence Shoot();
  engine::Sequence Wait();
  // Animation hooks.
  void SpawnBullet();
  void SelfDestruct() { inAttackSubState = false; }

 protected:
  void start() override;
  void update() override;

 private:
  void measure();
  void faceTarget();
  void setBool(engine::Animator::Parameter& parameter, bool value);
  void setTrigger(engine::Animator::Parameter& parameter);

  engine::Animator::Parameter walk_{"Walk"};
  engine::Animator::Parameter attack_{"Attack"};
  engine::Animator::Parameter shoot_{"Shoot"};
  engine::Animator::Parameter wait_{"Wait"};
};

}  // namespace combat

MECHSHIFT_ENUM(combat::MyBehaviour, {"Find", combat::MyBehaviour::Find},
               {"Attack", combat::MyBehaviour::Attack}, {"Wander", combat::MyBehaviour::Wander});
