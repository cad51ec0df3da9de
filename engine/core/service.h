#pragma once

namespace engine {

class Scene;

// A world service (physics, animation, navigation, tweens, ...): the World calls it at its
// place in the frame, in the order the services were added.
class WorldService {
 public:
  virtual ~WorldService() = default;
  // Once per fixed physics step, after the components' physics-step hooks.
  virtual void physicsStep(float /*dt*/) {}
  // The tween phase of the frame, on game time.
  virtual void tween(float /*dt*/) {}
  // The animation and agents phase of the frame, on game time.
  virtual void animate(float /*dt*/) {}
  // After a scene's objects woke and enabled, before the scene-loaded notification.
  virtual void sceneLoaded(Scene& /*scene*/) {}
  // Before a scene's objects are destroyed by an unload.
  virtual void sceneUnloading(Scene& /*scene*/) {}
};

}  // namespace engine
