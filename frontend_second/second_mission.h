#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/reflect/reflect.h"
#include "engine/widgets/text_label.h"

namespace frontend_second {

// One mission of the second set: the points that win it, how many enemies it sends in all
// and how many of them stand at once at most.
struct MissionLevel {
  MECHSHIFT_TYPE(MissionLevel);

 public:
  int goal = 0;
  int enemies = 0;
  int atOnce = 1;
  std::string objective;
};

// The fight of the second set's gameplay scene, for the level stored under "Level": it tells
// the objective, sends the level's enemies from the spawn points once play begins (a few at
// a time, the next a moment after one falls), and reports each enemy down with its points and
// the goal reached (the points, or every enemy down). Who hears these is the scene's choice.
class SecondMission final : public engine::Component {
  MECHSHIFT_TYPE(SecondMission);

 public:
  std::vector<MissionLevel> levels;        // entry 0 is level 1
  engine::Ref<engine::SceneObject> enemy;  // the template sent
  int points = 0;                          // what one enemy down pays
  std::vector<engine::Ref<engine::SceneObject>> spawnPoints;
  float sendEvery = 1.0f;  // game seconds between two sends
  engine::Ref<engine::TextLabel> levelText;
  engine::Event<std::string> onObjective;
  engine::Event<int> onEnemyDown;
  engine::Event<> onGoalReached;
  int level = 0;
  int sent = 0;
  int down = 0;
  int scored = 0;
  bool begun = false;
  bool finished = false;

  void Begin();
  void EnemyDown(engine::Ref<engine::SceneObject> fallen);

 protected:
  void wake() override;
  void start() override;
  void update() override;

 private:
  [[nodiscard]] const MissionLevel* current() const;
  void send();

  double nextSend_ = 0.0;
};

}  // namespace frontend_second
