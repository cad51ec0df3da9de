/*
 * Picks the point a walker should head for next. Route::next replans when the path is old or the
 * goal has moved, drops the corners already reached, and bends the way to the next corner round
 * hazards. Hazards are checked on every call and not built into the path, so a detour ends as soon
 * as the straight line is clear. All of this is measured on the ground plane, where the second
 * coordinate is the world's z.
 */
#include "autopilot/route.h"

#include <algorithm>
#include <array>
#include <limits>

#include <glm/geometric.hpp>

#include "autopilot/sight.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_path.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/collider.h"

namespace autopilot {

namespace {

constexpr double kReplanSeconds = 0.75;
constexpr float kReplanDrift = 3.0f;    // the goal moved this far: plan again
constexpr float kCornerReached = 0.8f;  // a corner this close is passed
constexpr float kKeepOff = 2.5f;        // how far a walker keeps from a hazard's edge
// Larger than kKeepOff, so a walker sent to such a corner ends up outside the zone it has to keep
// out of.
constexpr float kGoRound = 4.0f;        // the corners it passes a hazard by
constexpr float kGroundLevel = -5.0f;   // hazards lower down are out of a walker's reach

glm::vec2 flat(glm::vec3 p) {
  return {p.x, p.z};
}

// Whether the segment a-b passes within margin of the hazard (the slab test).
bool crosses(const Hazard& h, glm::vec2 a, glm::vec2 b, float margin) {
  const glm::vec2 lo = h.min - margin;
  const glm::vec2 hi = h.max + margin;
  // The part of a-b inside the grown box, as fractions of its length. For a box from 0 to 4 with
  // margin 1, walking from -11 to 9 enters at (-1 + 11) / 20 = 0.5 and leaves at 0.8. The segment
  // crosses only if the spans of both axes overlap.
  float enter = 0.0f;
  float leave = 1.0f;
  const glm::vec2 d = b - a;
  for (int axis = 0; axis < 2; ++axis) {
    // No movement along this axis: dividing by it would be meaningless, so the start must already
    // lie between the two sides.
    if (std::abs(d[axis]) < 1e-6f) {
      if (a[axis] < lo[axis] || a[axis] > hi[axis]) return false;
      continue;
    }
    float t0 = (lo[axis] - a[axis]) / d[axis];
    float t1 = (hi[axis] - a[axis]) / d[axis];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

std::array<glm::vec2, 4> cornersOf(const Hazard& h, float margin) {
  const glm::vec2 lo = h.min - margin;
  const glm::vec2 hi = h.max + margin;
  return {glm::vec2{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, lo.y}, {hi.x, hi.y}};
}

// Out of the hazard the shortest way, when a walker stands too close to it.
glm::vec2 wayOut(const Hazard& h, glm::vec2 p) {
  // The order of the gaps must match the directions below. A gap is negative when the walker is
  // past that edge but within the margin: at (-1, 5) beside a box from 0 to 10 the gaps are -1,
  // 11, 5 and 5, so it is sent 5 to the left, to (-6, 5).
  const std::array<float, 4> gaps{p.x - h.min.x, h.max.x - p.x, p.y - h.min.y, h.max.y - p.y};
  const auto nearest = std::ranges::min_element(gaps) - gaps.begin();
  const std::array<glm::vec2, 4> out{glm::vec2{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  return p + out[static_cast<size_t>(nearest)] * (kGoRound + 1.0f);
}

}  // namespace

bool Hazard::contains(glm::vec2 p, float margin) const {
  return p.x >= min.x - margin && p.x <= max.x + margin && p.y >= min.y - margin &&
         p.y <= max.y + margin;
}

std::vector<Hazard> hazardsInSight(const Sight& sight) {
  std::vector<Hazard> found;
  for (const char* tag : {"Water", "Failed"}) {
    for (const engine::SceneObject* o : sight.tagged(tag)) {
      const auto* box = o->find<engine::BoxCollider>();
      if (box == nullptr) continue;
      const glm::vec3 half = box->size * o->lossyScale() * 0.5f;
      const glm::vec3 middle = o->position() + box->center;
      // The top of the box is compared, so a deep one that reaches up to ground level still
      // counts.
      if (middle.y + half.y < kGroundLevel) continue;
      found.push_back({flat(middle - half), flat(middle + half)});
    }
  }
  return found;
}

Route::Route() = default;
Route::~Route() = default;

glm::vec3 Route::next(const engine::World& world, glm::vec3 from, glm::vec3 to, double now) {
  // plannedAt_ starts far in the past, so the first call always plans. Drift is measured from the
  // goal of the last plan, so many small moves add up to a new one.
  if (now - plannedAt_ > kReplanSeconds ||
      glm::distance(flat(to), flat(plannedTo_)) > kReplanDrift) {
    plan(world, from, to, now);
  }
  // Several corners may be passed at once; when none is left, the goal itself is the target.
  while (!corners_.empty() && glm::distance(flat(corners_.front()), flat(from)) < kCornerReached) {
    corners_.erase(corners_.begin());
  }
  return roundHazards(from, corners_.empty() ? to : corners_.front());
}

void Route::plan(const engine::World& world, glm::vec3 from, glm::vec3 to, double now) {
  // Noted before the mesh is looked up, so without a mesh the next try also waits for the interval
  // and the walker heads straight for the goal.
  plannedAt_ = now;
  plannedTo_ = to;
  const auto* navigation = world.findService<engine::Navigation>();
  const engine::NavMesh* mesh = navigation ? navigation->mesh() : nullptr;
  if (mesh == nullptr) {
    finder_.reset();
    corners_.clear();
    return;
  }
  // A finder belongs to one mesh and is rebuilt when the world offers another.
  if (!finder_ || &finder_->mesh() != mesh)
    finder_ = std::make_unique<engine::NavPathFinder>(*mesh);
  corners_ = finder_->path(from, to);
}

glm::vec3 Route::roundHazards(glm::vec3 from, glm::vec3 toward) const {
  const glm::vec2 a = flat(from);
  const glm::vec2 b = flat(toward);
  // The first hazard in the list that is too close or in the way decides the step; standing too
  // close to it comes before going round it.
  for (const Hazard& h : hazards_) {
    if (h.contains(a, kKeepOff)) {
      const glm::vec2 out = wayOut(h, a);
      return {out.x, from.y, out.y};
    }
    if (!crosses(h, a, b, kKeepOff)) continue;
    glm::vec2 best = b;
    float shortest = std::numeric_limits<float>::max();
    for (glm::vec2 c : cornersOf(h, kGoRound)) {
      // The margin is a little smaller than kKeepOff, so a walker right at the edge of the zone
      // can still move along it to a corner.
      if (crosses(h, a, c, kKeepOff - 0.5f)) continue;
      const float length = glm::distance(a, c) + glm::distance(c, b);
      if (length < shortest) {
        shortest = length;
        best = c;
      }
    }
    return {best.x, from.y, best.y};
  }
  return toward;
}

}  // namespace autopilot
