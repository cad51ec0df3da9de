#pragma once

#include <vector>

#include "engine/core/world.h"
#include "engine/reflect/reflect.h"
#include "platform/weapons/weapon_launcher.h"

namespace combat {

// On a fire control: while it is held, every launcher in weapon fires, at once and then every
// delay seconds; each launcher still applies its own fire rate, magazine and reload.
class WeaponShooter final : public engine::Component {
  MECHSHIFT_TYPE(WeaponShooter);

 public:
  std::vector<engine::Ref<platform::WeaponLauncher>> weapon;
  float delay = 0.75f;
  bool shoot = false;  // the control is held

  void OnPointerDown();
  void OnPointerUp();
  void Shoot();

 protected:
  void onPointerDown() override { OnPointerDown(); }
  void onPointerUp() override { OnPointerUp(); }
  // Also before the component is destroyed.
  void onDisable() override { OnPointerUp(); }
};

}  // namespace combat
