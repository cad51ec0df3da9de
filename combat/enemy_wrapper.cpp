#include "combat/enemy_wrapper.h"

#include "combat/flying_spawner.h"
#include "combat/spawn_information.h"
#include "gameplay/play_controller.h"
#include "platform/traffic/traffic_manager.h"
#include "shared/audio_handler.h"

namespace combat {

void EnemyWrapper::reflect(engine::Reflect<EnemyWrapper>& r) {
  r.base<AIDamage>().field("done", &EnemyWrapper::done).op("OnDeath", &EnemyWrapper::OnDeath);
}

void EnemyWrapper::OnDeath() {
  auto* game = gameplay::playController(world());
  if (game == nullptr || done) return;
  game->AddPoints(points);
  game->CheckGameOver();
  auto* traffic = world().instance<platform::TrafficManager>();
  switch (type) {
    case AIType::Car:
      if (traffic != nullptr) {
        --traffic->liveCars;
        explode();
      }
      break;
    case AIType::Robot:
      if (traffic != nullptr) {
        --traffic->livePedestrians;
        explode();
      }
      if (auto* audio = world().instance<shared::AudioHandler>()) audio->PlayVO();
      break;
    case AIType::Drone:
      freeSpawnPoint();
      break;
    case AIType::Zombie:
      break;
  }
  done = true;
  world().destroy(sceneObject(), kRemoveSeconds);
}

void EnemyWrapper::explode() {
  if (!destroyParticle) return;
  const glm::vec3 at = sceneObject().position() + glm::vec3(0.0f, kExplosionRise, 0.0f);
  world().instantiate(*destroyParticle, at, destroyParticle->rotation());
}

void EnemyWrapper::freeSpawnPoint() {
  auto* spawner = world().instance<FlyingSpawnner>();
  // Only a flyer the spawner made holds a point of it: a drone placed in the scene would
  // free a point that another flyer occupies and let one more than max into the air.
  if (spawner == nullptr || !spawner->hasSpawned(sceneObject())) return;
  const auto* info = find<SpawnInformation>();
  spawner->OnDeath(info != nullptr ? info->wayPointIndex : 0);
}

}  // namespace combat
