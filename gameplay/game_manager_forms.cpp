// Switching between the player's forms: robot -> vehicle -> robot, behind the
// transformation effect.
#include <glm/vec3.hpp>

#include "gameplay/game_manager.h"

namespace gameplay {

namespace {

// Where a vehicle form appears relative to the robot: the dragon where it stood, the others
// 5 units up.
glm::vec3 placementOffset(MyPlayerState form) {
  return form == MyPlayerState::Dragon ? glm::vec3(0.0f) : glm::vec3(0.0f, 5.0f, 0.0f);
}

int indexOf(MyPlayerState form) {
  return static_cast<int>(form);
}

}  // namespace

void GameManager::Transformation(int no) {
  switch (no) {
    case 0:
      startSequence(SwitchToPlayer());
      break;
    case 1:
      startSequence(PlayerToCar());
      break;
    case 2:
      startSequence(PlayerToDragon());
      break;
    case 3:
      startSequence(PlayerToHeli());
      break;
    case 4:
      startSequence(PlayerToDinosaur());
      break;
    default:
      break;
  }
}

engine::Sequence GameManager::PlayerToCar() {
  return toVehicle(MyPlayerState::Car);
}

engine::Sequence GameManager::PlayerToDragon() {
  return toVehicle(MyPlayerState::Dragon);
}

engine::Sequence GameManager::PlayerToHeli() {
  return toVehicle(MyPlayerState::Heli);
}

engine::Sequence GameManager::PlayerToDinosaur() {
  return toVehicle(MyPlayerState::Dinosaur);
}

// The state changes before the wait, so that another vehicle request during it is refused.
engine::Sequence GameManager::toVehicle(MyPlayerState form) {
  if (playerState != MyPlayerState::Walk) co_return;
  playerState = form;
  ShowParticle();
  hideFormsAndCameras();
  co_await engine::waitGameSeconds(particleWait);
  HideParticle();
  const engine::Ref<engine::SceneObject>& vehicle = players[indexOf(form)];
  if (const engine::Ref<engine::SceneObject>& robot = players[0]; robot && vehicle) {
    vehicle->setPositionAndRotation(robot->position() + placementOffset(form), robot->rotation());
  }
  engine::setActive(vehicle, true);
  engine::setActive(cameras[indexOf(form)], true);
  if (form == MyPlayerState::Car) {
    currentPlayer = vehicle;
    followWithMinimap(currentPlayer);
    engine::setActive(followRigBrain, false);
  } else {
    engine::setActive(followRigBrain, true);
    currentPlayer = vehicle;
    followWithMinimap(currentPlayer);
  }
  SwitchControls(playerState);
  co_await engine::waitFrame();
}

engine::Sequence GameManager::SwitchToPlayer() {
  ShowParticle();
  co_await engine::waitGameSeconds(particleWait);
  hideFormsAndCameras();
  HideParticle();
  backToRobotFrom(playerState);
  engine::setActive(cameras[0], true);
  engine::setActive(followRigBrain, true);
  engine::setActive(players[0], true);
  followWithMinimap(currentPlayer);
  co_await engine::waitFrame();
}

void GameManager::hideFormsAndCameras() {
  for (int form = 0; form < kFormCount; ++form) {
    engine::setActive(players[form], false);
    engine::setActive(cameras[form], false);
  }
}

// The robot takes the place of the form it leaves: upright with the vehicle's heading (the
// pitch and roll of this controller's object) after the car and the flyers, with the full
// rotation after the dinosaur. Left in the air by a flyer, it falls and lands.
void GameManager::backToRobotFrom(MyPlayerState left) {
  const engine::Ref<engine::SceneObject>& robot = players[0];
  switch (left) {
    case MyPlayerState::Walk:
      currentPlayer = robot;
      SwitchControls(MyPlayerState::Walk);
      break;
    case MyPlayerState::Car:
    case MyPlayerState::Dragon:
    case MyPlayerState::Heli: {
      const engine::Ref<engine::SceneObject>& vehicle = players[indexOf(left)];
      playerState = MyPlayerState::Walk;
      currentPlayer = robot;
      SwitchControls(MyPlayerState::Walk);
      if (robot && vehicle) {
        const glm::vec3 own = sceneObject().eulerAngles();
        robot->setPosition(vehicle->position());
        robot->setEulerAngles({own.x, vehicle->eulerAngles().y, own.z});
      }
      if (left != MyPlayerState::Car) EnableFallDetect();
      break;
    }
    case MyPlayerState::Dinosaur: {
      const engine::Ref<engine::SceneObject>& dinosaur = players[indexOf(left)];
      playerState = MyPlayerState::Walk;
      currentPlayer = robot;
      if (robot && dinosaur) {
        robot->setPositionAndRotation(dinosaur->position(), dinosaur->rotation());
      }
      SwitchControls(MyPlayerState::Walk);
      break;
    }
  }
}

}  // namespace gameplay
