/*
 * Makes the combat types known to the engine. Components and static facilities go in through
 * types, and the one world service through service.
 */
#include "combat/bullet_damage.h"
#include "combat/custom_attacks.h"
#include "combat/destroy_objects.h"
#include "combat/destroyed_car.h"
#include "combat/disable_destroy_after_time.h"
#include "combat/dragon_wings_sound.h"
#include "combat/enemy_wrapper.h"
#include "combat/fall_handler.h"
#include "combat/floating_text.h"
#include "combat/flying_spawner.h"
#include "combat/fps.h"
#include "combat/generic_ai.h"
#include "combat/object_spawner.h"
#include "combat/pickup_item.h"
#include "combat/player_distance_check.h"
#include "combat/player_trigger.h"
#include "combat/popping_text_controller.h"
#include "combat/projectile_hits.h"
#include "combat/spawn_information.h"
#include "combat/spawn_point.h"
#include "combat/v_set_target.h"
#include "combat/water_mover.h"
#include "combat/weapon_shooter.h"
#include "engine/core/modules.h"

namespace combat {

void registerModule(engine::Modules& m) {
  m.types<AIDamage, EnemyWrapper, BulletDamage, PlayerTrigger>();  // damage and death
  // ObjectSpawner is a bare marker with no reflected fields, yet it is registered like the others.
  m.types<GenericAI, SpawnPoint, SpawnInformation, FlyingSpawnner, ObjectSpawner>();
  m.types<CustomAttacks, WeaponShooter, FallHandler, DragonWingsSound>();  // the player's side
  m.types<PickupItem, WaterMover, PlayerDistanceCheck, DestroyedCar, DisableDestroyAfterTime>();
  // PoppingTextController is not a component; it is listed for its static fields and operations.
  // vSetTarget is another bare marker.
  m.types<DestroyObjects, PoppingTextController, FloatingText, FPS, vSetTarget>();
  // Constructing this service installs applyProjectileHit as the world's hit rule, so no scene
  // object has to carry it.
  m.service<ProjectileHits>();
}

}  // namespace combat
