/*
 * Runs one mission from its table entry to its goal. wake() settles the level, start() raises that
 * level's objective, and nothing is sent until Begin() is called. From then on update() sends at
 * most one enemy a frame, and each copy's death event comes back into EnemyDown(), which frees a
 * place, pays the points and decides the end. The counters sent and down tie the two halves
 * together, and nextSend_ paces them.
 */
#include "frontend_second/second_mission.h"

#include <algorithm>
#include <climits>

#include <fmt/format.h>

#include "engine/store/store.h"
#include "shared/progress_keys.h"

namespace frontend_second {

namespace {
constexpr double kRemoveSeconds = 0.25;  // a fallen enemy lies this long before it goes
}  // namespace

void MissionLevel::reflect(engine::Reflect<MissionLevel>& r) {
  r.boundedField("goal", &MissionLevel::goal, 1, INT_MAX)
      .boundedField("enemies", &MissionLevel::enemies, 1, 1000)
      .boundedField("atOnce", &MissionLevel::atOnce, 1, 1000)
      .field("objective", &MissionLevel::objective);
}

void SecondMission::reflect(engine::Reflect<SecondMission>& r) {
  using M = SecondMission;
  r.field("levels", &M::levels)
      .requiredField("enemy", &M::enemy)
      .boundedField("points", &M::points, 0, INT_MAX)
      .requiredField("spawnPoints", &M::spawnPoints)
      .boundedField("sendEvery", &M::sendEvery, 0, 3600)
      .field("levelText", &M::levelText)
      .field("onObjective", &M::onObjective)
      .field("onEnemyDown", &M::onEnemyDown)
      .field("onGoalReached", &M::onGoalReached)
      .field("level", &M::level)
      .field("sent", &M::sent)
      .field("down", &M::down)
      .field("scored", &M::scored)
      .field("begun", &M::begun)
      .field("finished", &M::finished)
      .op("Begin", &M::Begin)
      .op("EnemyDown", &M::EnemyDown);
}

// A fresh save holds no "Level" yet: it plays level 1. A saved level beyond the table is the
// store's mistake, warned of, and plays the last. The label shows it from the first frame.
void SecondMission::wake() {
  const int stored = world().store().getInt(progress::Level);
  const int last = static_cast<int>(levels.size());
  if (stored > last) {
    world().log().warning(
        fmt::format("SecondMission: saved \"Level\" {} is beyond the {} missions; playing the last",
                    stored, last));
  }
  // With an empty table last is 0; raising the upper bound to 1 keeps the range valid for
  // std::clamp. The level is then 1 and current() returns null, so no mission runs.
  level = std::clamp(stored, 1, std::max(last, 1));
  if (levelText) levelText->text = fmt::format("LEVEL {}", level);
}

void SecondMission::start() {
  if (const MissionLevel* mission = current()) onObjective.raise(mission->objective);
}

const MissionLevel* SecondMission::current() const {
  if (level < 1 || level > static_cast<int>(levels.size())) return nullptr;
  return &levels[static_cast<size_t>(level - 1)];
}

void SecondMission::Begin() {
  if (begun) return;
  begun = true;
  // The first enemy is due at once, without waiting out sendEvery.
  nextSend_ = world().clock().time();
}

void SecondMission::update() {
  const MissionLevel* mission = current();
  if (!begun || finished || mission == nullptr || sent >= mission->enemies) return;
  // sent - down is the number still standing: with atOnce 3, 5 sent and 2 down, the next send
  // waits for a fall.
  if (sent - down >= mission->atOnce || world().clock().time() < nextSend_) return;
  send();
}

void SecondMission::send() {
  // Takes the spawn points in turn: with three of them, sends 0, 1, 2, 3 use points 0, 1, 2, 0.
  const engine::SceneObject& point = *spawnPoints[static_cast<size_t>(sent) % spawnPoints.size()];
  engine::SceneObject& copy = world().instantiate(*enemy, point.position(), point.rotation());
  copy.setActive(true);
  // The call carries the copy itself, so EnemyDown knows which enemy to remove.
  engine::PersistentCall call{engine::Ref<engine::Component>(this), "EnemyDown",
                              engine::Value::of(&copy)};
  if (!engine::addSceneListener(copy, "onDeath", std::move(call))) {
    world().log().error("SecondMission: the enemy " + enemy->name() + " has no onDeath");
  }
  ++sent;
  nextSend_ = world().clock().time() + sendEvery;
}

// Called by a sent enemy's death, once.
void SecondMission::EnemyDown(engine::Ref<engine::SceneObject> fallen) {
  const MissionLevel* mission = current();
  if (!fallen || mission == nullptr) return;
  world().destroy(*fallen, kRemoveSeconds);
  ++down;
  // A fall can only put the next send off: with sendEvery 1, a fall at 10.0 moves a send due at
  // 10.4 to 11.0.
  nextSend_ = std::max(nextSend_, world().clock().time() + sendEvery);
  // Enemies that fall after the end are still removed and counted, but pay nothing and cannot
  // raise onGoalReached again.
  if (finished) return;
  scored += points;
  onEnemyDown.raise(points);
  if (scored >= mission->goal || down >= mission->enemies) {
    finished = true;
    onGoalReached.raise();
  }
}

}  // namespace frontend_second
