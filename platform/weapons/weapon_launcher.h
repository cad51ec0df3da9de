#pragma once

#include <limits>
#include <vector>

#include "engine/core/component.h"
#include "engine/reflect/reflect.h"

namespace platform {

class Projectile;

// Fires copies of a projectile template from its muzzle, at its own fire rate, from a
// magazine that reloads itself when empty.
//
// The copies are pooled: made on demand up to poolSize, scene roots, inactive while pooled
// (a projectile that hits or expires deactivates itself) and reused; when all are in flight
// the oldest is fired again. The idle copies go with the launcher when it is destroyed; those
// in flight destroy themselves when they land.
//
// A reload is a timed sequence of reloadTime game seconds. Deactivating the launcher stops it;
// the reload starts again in full when the launcher is active once more.
class WeaponLauncher final : public engine::Component {
  MECHSHIFT_TYPE(WeaponLauncher);

 public:
  engine::Ref<engine::SceneObject> projectileTemplate;  // needs a Projectile
  engine::Ref<engine::SceneObject> muzzle;  // where shots leave, along its forward; absent: here
  float fireInterval = 0.2f;                // least game seconds between two shots
  int magazineSize = 30;
  int ammo = 30;
  float reloadTime = 1.5f;      // game seconds
  bool onScreenDisplay = true;  // whether its HUD and crosshair are drawn; game code switches it
  int poolSize = 10;            // most copies of the template this launcher makes
  int shotsFired = 0;
  int reloads = 0;  // completed reloads
  bool reloading = false;

  // Fires one projectile; false when refused: while reloading, before fireInterval has passed
  // since the last shot, with an empty magazine (which starts a reload), while the launcher is
  // not active and enabled, or without a usable template (logged once).
  bool Shoot();

 protected:
  void onEnable() override;
  void onDestroy() override;

 private:
  [[nodiscard]] bool cooledDown() const;
  Projectile* takeProjectile(const engine::SceneObject& from);
  Projectile* makeCopy(const engine::SceneObject& from);
  [[nodiscard]] bool templateUsable();
  void fire(Projectile& projectile, const engine::SceneObject& from);
  void startReload();
  engine::Sequence Reload();

  std::vector<engine::Ref<Projectile>> pool_;  // in the order last fired, oldest first
  double lastShot_ = -std::numeric_limits<double>::infinity();
  engine::SequenceHandle reload_;
  bool reportedTemplate_ = false;
};

}  // namespace platform
