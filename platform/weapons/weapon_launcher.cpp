/*
 * Fires projectiles from a pool, limited by a cooldown and a magazine. Shoot checks the limits,
 * takes a projectile, places and launches it, and starts the Reload sequence when the magazine
 * runs out. The pool is kept in order of use, so its front is the projectile fired longest ago.
 * While reloading is true no shot is possible; only the end of Reload clears it here.
 */
#include "platform/weapons/weapon_launcher.h"

#include <algorithm>

#include "engine/core/world.h"
#include "platform/weapons/projectile.h"

namespace platform {

void WeaponLauncher::reflect(engine::Reflect<WeaponLauncher>& r) {
  r.field("projectileTemplate", &WeaponLauncher::projectileTemplate)
      .field("muzzle", &WeaponLauncher::muzzle)
      .field("fireInterval", &WeaponLauncher::fireInterval)
      .field("magazineSize", &WeaponLauncher::magazineSize)
      .field("ammo", &WeaponLauncher::ammo)
      .field("reloadTime", &WeaponLauncher::reloadTime)
      .field("onScreenDisplay", &WeaponLauncher::onScreenDisplay)
      .field("poolSize", &WeaponLauncher::poolSize)
      .field("shotsFired", &WeaponLauncher::shotsFired)
      .field("reloads", &WeaponLauncher::reloads)
      .field("reloading", &WeaponLauncher::reloading)
      .op("Shoot", &WeaponLauncher::Shoot);
}

bool WeaponLauncher::Shoot() {
  if (!isActiveAndEnabled() || reloading || !cooledDown()) return false;
  if (ammo <= 0) {
    startReload();
    return false;
  }
  const engine::SceneObject& from = muzzle ? *muzzle : sceneObject();
  Projectile* projectile = takeProjectile(from);
  // Without a projectile the attempt costs neither ammo nor cooldown.
  if (projectile == nullptr) return false;
  fire(*projectile, from);
  if (--ammo <= 0) startReload();
  return true;
}

bool WeaponLauncher::cooledDown() const {
  // The tolerance keeps a shot due exactly at the interval from being refused through rounding.
  return world().clock().time() - lastShot_ + engine::kTimeTolerance >= fireInterval;
}

Projectile* WeaponLauncher::takeProjectile(const engine::SceneObject& from) {
  // Destroyed projectiles go first: the search below dereferences each entry, and they must not
  // take up room in the pool.
  std::erase_if(pool_, [](const engine::Ref<Projectile>& p) { return !p; });
  auto idle = std::ranges::find_if(
      pool_, [](const engine::Ref<Projectile>& p) { return !p->sceneObject().activeSelf(); });
  Projectile* projectile = nullptr;
  if (idle != pool_.end()) {
    projectile = idle->get();
    pool_.erase(idle);
  } else if (std::ssize(pool_) < std::max(poolSize, 1)) {  // a pool of 0 could never fire
    projectile = makeCopy(from);
  } else {
    // All are in flight and the pool is full, so the oldest flight is cut short and its projectile
    // reused.
    projectile = pool_.front().get();
    pool_.erase(pool_.begin());
  }
  if (projectile != nullptr) pool_.emplace_back(projectile);
  return projectile;
}

Projectile* WeaponLauncher::makeCopy(const engine::SceneObject& from) {
  if (!templateUsable()) return nullptr;
  engine::SceneObject& copy =
      world().instantiate(*projectileTemplate, from.position(), from.rotation());
  return copy.find<Projectile>();
}

bool WeaponLauncher::templateUsable() {
  if (projectileTemplate && projectileTemplate->find<Projectile>() != nullptr) return true;
  // Reported once per launcher, or a held trigger would fill the log.
  if (!reportedTemplate_) {
    reportedTemplate_ = true;
    world().log().engineError(
        "WeaponLauncher on " + sceneObject().path() + ": projectileTemplate " +
        (projectileTemplate ? projectileTemplate->path() + " has no Projectile"
                            : std::string("is not set")));
  }
  return false;
}

void WeaponLauncher::fire(Projectile& projectile, const engine::SceneObject& from) {
  engine::SceneObject& object = projectile.sceneObject();
  object.setPositionAndRotation(from.position(), from.rotation());
  // Launch comes before activation: with launcher set, Projectile::onEnable leaves the flight
  // clock alone. A reused projectile still in flight gets its clock restarted here.
  projectile.launch(*this);
  object.setActive(true);
  lastShot_ = world().clock().time();
  ++shotsFired;
}

void WeaponLauncher::startReload() {
  reloading = true;
  reload_ = startSequence(Reload());
}

engine::Sequence WeaponLauncher::Reload() {
  co_await engine::waitGameSeconds(reloadTime);
  ammo = magazineSize;
  reloading = false;
  ++reloads;
}

void WeaponLauncher::onEnable() {
  // If the sequence ended early, reloading would stay true and block Shoot for good; the wait
  // starts again in full.
  if (reloading && !world().scheduler().isRunning(reload_)) startReload();
}

void WeaponLauncher::onDestroy() {
  for (const engine::Ref<Projectile>& p : pool_) {
    // Idle projectiles would otherwise stay behind unused; those in flight carry on and, with
    // their launcher gone, destroy themselves at the end.
    if (p && !p->sceneObject().activeSelf()) world().destroy(p->sceneObject());
  }
}

}  // namespace platform
