#pragma once

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/reflect/reflect.h"
#include "platform/rig/camera_noise.h"
#include "platform/rig/follow_camera.h"

namespace combat {

// A player form's two power attacks. A control starts the attack's animation on the attack
// layer; hooks in that animation play the charge sounds, show the hand effect, and at the
// impact shake the follow camera, spawn the impact effect and damage every enemy within
// damageRadius, once per collider of it inside the sphere.
class CustomAttacks final : public engine::Component {
  MECHSHIFT_TYPE(CustomAttacks);

 public:
  static constexpr int kAttackLayer = 1;
  static constexpr double kEffectSeconds = 4.0;

  int layerMask = static_cast<int>(engine::kDefaultRaycastLayers);  // the layers searched
  std::vector<std::string> animStateName;  // the state of attack 0, of attack 1
  engine::Ref<platform::FollowCamera> cam;
  engine::Asset<platform::NoiseProfile> noiseProfile;
  std::vector<engine::Ref<engine::SceneObject>> powerParticle;  // templates, by attackNo
  engine::Ref<engine::SceneObject> powerPoint;
  float damageRadius = 15.0f;
  engine::Ref<engine::SceneObject> handParticle;
  engine::Ref<engine::RigidBody> rb;
  engine::Ref<engine::Animator> anim;
  std::vector<engine::Asset<engine::AudioClip>> footSounds;  // right, left
  engine::Ref<engine::AudioSource> source;
  bool inPower = false;  // an attack (or a drop, see FallHandler) is in progress
  int attackNo = 0;
  engine::Asset<engine::AudioClip> powerFill;
  engine::Asset<engine::AudioClip> powerEnd;

  void Attack(int no);
  // Animation hooks.
  void ShowParticle();
  void PowerFill() { play(powerFill); }
  void CameraShake();
  void Damage();
  void SpawnParticle(engine::Ref<engine::SceneObject> particle);
  void PowerEnd() { play(powerEnd); }
  void StopShake();
  void RightFoot() { playFootstep(0); }
  void LeftFoot() { playFootstep(1); }
  void ResetAnimWeight() {}

 protected:
  void start() override;
  void onDisable() override;

 private:
  void setAttackWeight(float weight);
  void setKinematic(bool kinematic);
  void showHand(bool shown);
  [[nodiscard]] platform::CameraNoise* noise() const;
  void play(const engine::Asset<engine::AudioClip>& clip);
  void playFootstep(size_t index);
};

}  // namespace combat
