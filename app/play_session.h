#pragma once

#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "app/play_command.h"
#include "app/play_glance.h"
#include "app/play_open_world.h"
#include "app/play_story.h"
#include "autopilot/profile.h"

namespace engine {
class World;
class NavMeshCache;
}  // namespace engine
namespace autopilot {
class Autopilot;
class OpenWorld;
}  // namespace autopilot

namespace mechshift {

class PlaySave;

// One `mechshift play`: sessions a day apart on one save, each until its levels are played.
class PlaySession {
 public:
  PlaySession(const PlayOptions& options, std::ostream& out, std::ostream& err);
  ~PlaySession();
  PlaySession(const PlaySession&) = delete;
  PlaySession& operator=(const PlaySession&) = delete;

  [[nodiscard]] int run();

 private:
  enum class End { Played, Interrupted, Failed };
  struct Tally {
    int won = 0;
    int lost = 0;
    std::map<std::string, int> coins;  // by source
    double gameSeconds = 0.0;
    double openWorldSeconds = 0.0;
  };

  [[nodiscard]] int play(const autopilot::Profile& profile, const PlaySave& save);
  [[nodiscard]] End playDay(int day, const autopilot::Profile& profile, const PlaySave& save);
  [[nodiscard]] std::optional<End> frame(engine::World& world, autopilot::Autopilot& pilot);
  void tellTaps(const engine::World& world, const std::vector<std::string>& taps);
  void look(engine::World& world);
  void tellMission(const Glance& now, double elapsed);
  void tellResult(const std::string& kind, const std::string& what, int level, const Glance& now,
                  double seconds);
  void countCoins(engine::World& world);
  [[nodiscard]] bool playsOpenWorld() const { return options_.openWorldMinutes > 0.0; }
  [[nodiscard]] bool roamed(const engine::World& world, const autopilot::OpenWorld& stint);
  [[nodiscard]] bool stuck(engine::World& world);
  void tellSummary();
  [[nodiscard]] std::string where(engine::World& world) const;

  const PlayOptions& options_;
  // Every day's world is a relaunch of the same content: its scenes' meshes are built once.
  std::shared_ptr<engine::NavMeshCache> navMeshes_;
  std::ostream& err_;
  Story story_;
  OpenWorldStory openWorld_;
  Tally tally_;
  Glance seen_;
  int resultsToday_ = 0;
  int pickedLevel_ = 0;  // the level button last tapped
  double levelStart_ = 0.0;
  double lastProgress_ = 0.0;  // real seconds of the world
  std::string lastSource_ = "levels";
  int balance_ = 0;
  std::string scene_;
  double roamedSeen_ = 0.0;  // game seconds played in the open world, as last seen
};

}  // namespace mechshift
