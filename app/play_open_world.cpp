/*
 * Tells the open world's story by comparing each glance with the one before. Score and end screens
 * come from the two glances, while kills come from the enemy references kept since the last call.
 * So look must run once a frame, with seen being the previous now. The totals grow over all the
 * days and are told by summary.
 */
#include "app/play_open_world.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/play_clock.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace mechshift {

void OpenWorldStory::look(const engine::World& world, bool newScene, const Glance& seen,
                          const Glance& now, double elapsed) {
  const std::string hp = healthText(now);
  if (now.points >= 0 && seen.points < 0) {
    story_.tell(
        {"open world", fmt::format("open world: goal {}{}", now.goal, hp), {{"goal", now.goal}}});
  } else if (now.points > seen.points && seen.points >= 0) {
    // Only a rise between two shown scores is added: 25 to 75 adds 50. A drop, or a score that has
    // just appeared, adds nothing.
    points_ += now.points - seen.points;
  }
  // Two enemies fallen in one frame make two events, both with the same points.
  for (int n = fallen(world, newScene); n > 0; --n) {
    ++kills_;
    story_.tell({"kill",
                 fmt::format("open world: enemy down · {}/{}{}", now.points, now.goal, hp),
                 {{"kills", kills_}, {"points", now.points}, {"health", now.health}}});
  }
  if (now.won && !seen.won) {
    story_.tell({"goal",
                 fmt::format("open world: goal reached after {}{}", clockTime(elapsed), hp),
                 {{"seconds", toMilliseconds(elapsed)}, {"health", now.health}}});
  }
  if (now.lost && !seen.lost) {
    ++robotsDown_;
    story_.tell({"robotDown",
                 fmt::format("open world: robot down after {}", clockTime(elapsed)),
                 {{"seconds", toMilliseconds(elapsed)}}});
  }
  if (now != seen && now.points >= 0) {
    story_.progress(
        fmt::format("[open world] {}/{}{} · {}", now.points, now.goal, hp, clockTime(elapsed)));
  }
}

int OpenWorldStory::fallen(const engine::World& world, bool newScene) {
  // A scene change takes every enemy away with it; none of them fell.
  const auto gone = std::ranges::count_if(enemies_, [](const auto& e) { return !e; });
  // A reference that has become empty stands for a fallen enemy: three kept and one empty gives 1.
  // An enemy that is merely inactive is not counted.
  const int fell = newScene ? 0 : static_cast<int>(gone);
  const std::vector<engine::SceneObject*> shown = world.findAllActiveWithTag("Enemy");
  // Replace the list after counting, on a new scene too, or the next frame would count the same
  // empty references again.
  enemies_.assign(shown.begin(), shown.end());
  return fell;
}

void OpenWorldStory::summary(double playedSeconds) {
  story_.summary({"openWorldPlayed",
                  fmt::format("open world: {} played, {} enemies down, {} points, {} robot down",
                              clockTime(playedSeconds), kills_, points_, robotsDown_),
                  {{"seconds", toMilliseconds(playedSeconds)},
                   {"kills", kills_},
                   {"points", points_},
                   {"robotsDown", robotsDown_}}});
}

}  // namespace mechshift
