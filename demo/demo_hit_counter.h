#pragma once

#include "engine/core/world.h"
#include "engine/reflect/reflect.h"

namespace demo {

// Counts the projectiles that hit its object, and all hits in the world (allHits).
class DemoHitCounter final : public engine::Component {
  MECHSHIFT_TYPE(DemoHitCounter);

 public:
  int hits = 0;
  [[nodiscard]] int allHits() const;

 protected:
  void onTriggerEnter(engine::SceneObject& other) override { count(other); }
  void onCollisionEnter(engine::SceneObject& other) override { count(other); }

 private:
  void count(engine::SceneObject& other);
};

}  // namespace demo
