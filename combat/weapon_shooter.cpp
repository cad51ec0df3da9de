/*
 * Turns press and release into a repeating Shoot call that passes the shot on to the launchers.
 */
#include "combat/weapon_shooter.h"

namespace combat {

void WeaponShooter::reflect(engine::Reflect<WeaponShooter>& r) {
  r.field("weapon", &WeaponShooter::weapon)
      .field("delay", &WeaponShooter::delay)
      .field("shoot", &WeaponShooter::shoot)
      .op("OnPointerDown", &WeaponShooter::OnPointerDown)
      .op("OnPointerUp", &WeaponShooter::OnPointerUp)
      .op("Shoot", &WeaponShooter::Shoot);
}

void WeaponShooter::OnPointerDown() {
  // Clears any earlier schedule, so a second press without a release does not leave two running.
  cancelInvoke();
  shoot = true;
  invokeRepeating("Shoot", engine::gameSeconds(0), engine::gameSeconds(delay));
}

void WeaponShooter::OnPointerUp() {
  shoot = false;
  cancelInvoke("Shoot");
}

void WeaponShooter::Shoot() {
  // Shoot is also a registered operation, so a call while the control is not held must do nothing.
  if (!shoot) return;
  for (const engine::Ref<platform::WeaponLauncher>& launcher : weapon) {
    if (launcher) launcher->Shoot();
  }
}

}  // namespace combat
