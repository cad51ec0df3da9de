/*
 * Adds the launcher and projectile component types to the given registry.
 */
#include "platform/weapons/register_weapons.h"

#include "platform/weapons/projectile.h"
#include "platform/weapons/weapon_launcher.h"

namespace platform {

void registerWeaponTypes(engine::TypeRegistry& r) {
  r.add<WeaponLauncher>();
  r.add<Projectile>();
}

}  // namespace platform
