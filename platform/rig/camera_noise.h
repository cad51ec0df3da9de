#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/reflect/reflect.h"
#include "platform/rig/frame_latch.h"

namespace platform {

// How a camera shakes: loaded by name from content/assets.
struct NoiseProfile : engine::AssetRecord {
  MECHSHIFT_TYPE(NoiseProfile);

 public:
  float amplitude = 0.1f;   // the largest offset along each axis, in units
  float frequency = 10.0f;  // new offsets per second of game time; 0 or less: every frame
};

// Shakes its object (a follow camera) while a profile is set: the local position gets an
// offset drawn from the world's random source, so a seed replays the same shake.
class CameraNoise final : public engine::Component {
  MECHSHIFT_TYPE(CameraNoise);

 public:
  engine::Asset<NoiseProfile> profile;

  // A null profile clears it.
  void setProfile(NoiseProfile* noise);
  // Stops shaking and puts the object back where it was placed.
  void clearProfile();
  // Scripts name the profile; an unknown name is logged and changes nothing.
  void SetProfileByName(std::string name);
  [[nodiscard]] bool isShaking() const { return profile.get() != nullptr; }
  // The offset the object carries now; zero when it carries none.
  [[nodiscard]] glm::vec3 offset() const { return applied_ ? offset_ : glm::vec3(0.0f); }

  // Puts this frame's offset on top of wherever the object was last placed. Safe to call
  // more than once a frame: the follow camera calls it right after it moves the object, so
  // the shake survives whichever of the two updates runs first.
  void apply();

 protected:
  void update() override { apply(); }
  void onDisable() override { settle(); }

 private:
  void drawIfDue();
  // Takes the offset off again, unless something else has placed the object since.
  void settle();

  glm::vec3 offset_{0.0f};
  glm::vec3 rest_{0.0f};     // where the object was placed, without the offset
  glm::vec3 written_{0.0f};  // the local position this component last set
  bool applied_ = false;
  FrameLatch drawn_;
  double nextDraw_ = 0.0;  // game time
};

}  // namespace platform
