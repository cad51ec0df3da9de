/*
 * Shakes an object by adding a random offset to its local position, remembering both the rest
 * position and the position it wrote. Comparing the object's present position with the written one
 * shows whether something else has placed it since, which decides whether the rest position is
 * taken anew or put back.
 */
#include "platform/rig/camera_noise.h"

#include "engine/core/world.h"
#include "engine/scene/assets.h"
#include "engine/scene/content_error.h"

namespace platform {

void NoiseProfile::reflect(engine::Reflect<NoiseProfile>& r) {
  r.field("amplitude", &NoiseProfile::amplitude).field("frequency", &NoiseProfile::frequency);
}

void CameraNoise::reflect(engine::Reflect<CameraNoise>& r) {
  r.field("profile", &CameraNoise::profile)
      .property("shaking", &CameraNoise::isShaking)
      .property("offset", &CameraNoise::offset)
      .op("SetProfileByName", &CameraNoise::SetProfileByName)
      .op("ClearProfile", &CameraNoise::clearProfile);
}

void CameraNoise::setProfile(NoiseProfile* noise) {
  if (noise == nullptr) return clearProfile();
  profile = noise;
  apply();
}

void CameraNoise::clearProfile() {
  profile = nullptr;
  settle();
}

void CameraNoise::SetProfileByName(std::string name) {
  try {
    setProfile(&world().assets().get<NoiseProfile>(name));
  } catch (const engine::ContentError& e) {
    world().log().engineError(sceneObject().path() + ": CameraNoise: " + e.what());
  }
}

void CameraNoise::apply() {
  if (!isShaking() || !isActiveAndEnabled()) return;
  drawIfDue();
  engine::SceneObject& object = sceneObject();
  // Without this test offsets would pile up: rest 2 with offset 0.1 writes 2.1, and the next apply
  // must start from 2 again, not from 2.1.
  if (!applied_ || object.localPosition() != written_) rest_ = object.localPosition();
  written_ = rest_ + offset_;
  object.setLocalPosition(written_);
  applied_ = true;
}

void CameraNoise::drawIfDue() {
  engine::World& w = world();
  const double now = w.clock().time();
  if (applied_ && now + engine::kTimeTolerance < nextDraw_) return;
  // Asked only once a draw is due. A further call in the same frame keeps the offset, so the
  // random source advances by at most three values a frame.
  if (!drawn_.firstIn(w.clock().frameCount())) return;
  // At frequency 10 a draw at time 2.0 makes the next one due at 2.1.
  nextDraw_ = now + (profile->frequency > 0.0f ? 1.0 / profile->frequency : 0.0);
  // One statement each: the order of evaluating function arguments is not fixed.
  auto draw = [&] { return static_cast<float>(w.random().value() * 2.0 - 1.0); };
  const float x = draw();
  const float y = draw();
  const float z = draw();
  offset_ = glm::vec3(x, y, z) * profile->amplitude;
}

void CameraNoise::settle() {
  if (applied_ && sceneObject().localPosition() == written_) sceneObject().setLocalPosition(rest_);
  applied_ = false;
}

}  // namespace platform
