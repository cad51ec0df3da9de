#include "engine/navigation/nav_crowd.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <glm/geometric.hpp>

#include "engine/navigation/nav_mesh.h"

namespace engine {

namespace {

// How far from the mesh a destination may lie and still be reached (half sizes, metres).
constexpr float kReach[3] = {2.0f, 4.0f, 2.0f};
constexpr float kLeastRange = 0.1f;  // metres: Detour's look-ahead needs some, even for a point
// A target this close to the last one (metres, on the ground plane) is followed along the
// surface from there instead of searched for anew: a chased player moves a step a frame.
constexpr float kFollowReach = 1.0f;
// At most this much is left between a kept path's end and its target: the next step past it
// is still followed.
constexpr float kMostKept = kFollowReach / 2;
constexpr float kFollowSlack = 0.01f;  // metres the followed end may fall short of the target
constexpr int kFollowNodes = 64;       // a slide of a metre crosses few polygons
constexpr unsigned char kAvoidance = DT_CROWD_OBSTACLE_AVOIDANCE;
// No separation unless asked: it pushes agents standing near each other off their
// destinations.
constexpr unsigned char kSteering = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO;

glm::vec3 vec(const float* v) {
  return {v[0], v[1], v[2]};
}

unsigned char steeringFlags(const AgentShape& shape) {
  unsigned char flags = kSteering;
  if (shape.avoidance != AvoidanceQuality::None) flags |= kAvoidance;
  if (shape.separation > 0.0f) flags |= DT_CROWD_SEPARATION;
  // A ray cast along the path each step: a tenth of a crowd's update on long town paths.
  if (shape.shortcuts) flags |= DT_CROWD_OPTIMIZE_VIS;
  return flags;
}

bool isPlusZero(const float* v) {
  return std::all_of(v, v + 3, [](float c) { return c == 0.0f && !std::signbit(c); });
}

// Wants to stand this step: asked to (braked, halted, or never sent), and not pushed off
// others by separation. Every velocity Detour samples round a wish to stand is a stand, the
// very zero it would take without sampling: skipping it changes nothing but the time.
bool wantsToStand(const dtCrowdAgent& agent, unsigned char flags) {
  if (agent.targetState == DT_CROWDAGENT_TARGET_VELOCITY) {
    return isPlusZero(agent.targetPos) && (flags & DT_CROWD_SEPARATION) == 0;
  }
  // Without a target the crowd keeps the last wish as it was.
  return agent.targetState == DT_CROWDAGENT_TARGET_NONE && isPlusZero(agent.dvel) &&
         agent.desiredSpeed == 0.0f;
}

dtCrowdAgentParams detourParams(const AgentShape& shape) {
  dtCrowdAgentParams p{};
  p.radius = shape.radius;
  p.height = shape.height;
  p.maxAcceleration = shape.acceleration;
  p.maxSpeed = shape.speed;
  const float reach = std::max(shape.radius, kLeastRange);
  // 8 radii by default: at 12, as Detour's own examples use, looking for neighbours takes a
  // quarter of a 500-agent update, and the whole update 12% longer.
  p.collisionQueryRange = reach * shape.neighbourRadii;
  p.pathOptimizationRange = reach * 30.0f;
  p.separationWeight = shape.separation;
  p.updateFlags = steeringFlags(shape);
  p.obstacleAvoidanceType = static_cast<unsigned char>(shape.avoidance);
  return p;
}

// Velocity samples per quality (divisions, rings, refinements); Medium has fewer than
// Detour's default: 500 agents must fit in a phone's frame.
void setAvoidance(dtCrowd& crowd) {
  struct Sampling {
    AvoidanceQuality quality;
    unsigned char divs, rings, depth;
  };
  for (const Sampling s :
       {Sampling{AvoidanceQuality::Low, 5, 1, 1}, Sampling{AvoidanceQuality::Medium, 5, 2, 2},
        Sampling{AvoidanceQuality::High, 7, 2, 3}}) {
    const int index = static_cast<int>(s.quality);
    dtObstacleAvoidanceParams params = *crowd.getObstacleAvoidanceParams(index);
    params.adaptiveDivs = s.divs;
    params.adaptiveRings = s.rings;
    params.adaptiveDepth = s.depth;
    crowd.setObstacleAvoidanceParams(index, &params);
  }
}

}  // namespace

struct NavCrowd::Found {
  dtPolyRef polygon;
  glm::vec3 point;
};

void NavCrowd::Free::operator()(dtCrowd* crowd) const {
  dtFreeCrowd(crowd);
}

void NavCrowd::Free::operator()(dtNavMeshQuery* query) const {
  dtFreeNavMeshQuery(query);
}

NavCrowd::NavCrowd(const NavMesh& mesh, int capacity, float maxRadius)
    : crowd_(dtAllocCrowd()),
      query_(dtAllocNavMeshQuery()),
      steering_(static_cast<size_t>(std::max(capacity, 0)), 0),
      capacity_(capacity),
      maxRadius_(maxRadius) {
  if (!crowd_ || !crowd_->init(capacity, maxRadius, &mesh.detour()) || !query_ ||
      dtStatusFailed(query_->init(&mesh.detour(), kFollowNodes))) {
    throw std::runtime_error("navigation: no memory for a crowd of " + std::to_string(capacity));
  }
  setAvoidance(*crowd_);
}

NavCrowd::~NavCrowd() = default;

int NavCrowd::add(glm::vec3 position, const AgentShape& shape) {
  const dtCrowdAgentParams params = detourParams(shape);
  // Detour looks for the mesh only a little way round; an agent's object may stand higher.
  const glm::vec3 start = snap(position).value_or(position);
  const int index = crowd_->addAgent(&start.x, &params);
  if (index < 0) return index;
  ++count_;
  steering_[static_cast<size_t>(index)] = params.updateFlags;
  return index;
}

void NavCrowd::remove(int index) {
  crowd_->removeAgent(index);
  --count_;
}

void NavCrowd::reshape(int index, const AgentShape& shape) {
  const dtCrowdAgentParams params = detourParams(shape);
  crowd_->updateAgentParameters(index, &params);
  steering_[static_cast<size_t>(index)] = params.updateFlags;
}

bool NavCrowd::onMesh(int index) const {
  return crowd_->getAgent(index)->state != DT_CROWDAGENT_STATE_INVALID;
}

std::optional<NavCrowd::Found> NavCrowd::nearest(glm::vec3 target) const {
  Found found{0, glm::vec3(0.0f)};
  const dtQueryFilter* filter = crowd_->getFilter(0);
  crowd_->getNavMeshQuery()->findNearestPoly(&target.x, kReach, filter, &found.polygon,
                                             &found.point.x);
  if (found.polygon == 0) return std::nullopt;
  return found;
}

std::optional<glm::vec3> NavCrowd::snap(glm::vec3 target) const {
  auto found = nearest(target);
  if (!found) return std::nullopt;
  return found->point;
}

std::optional<glm::vec3> NavCrowd::moveTo(int index, glm::vec3 target, float slack) {
  if (auto kept = keep(index, target, slack)) return kept;
  if (auto followed = follow(index, target)) return followed;
  ++queries_.searches;
  auto found = nearest(target);
  if (!found || !crowd_->requestMoveTarget(index, found->polygon, &found->point.x)) {
    return std::nullopt;
  }
  return found->point;
}

std::optional<glm::vec3> NavCrowd::keep(int index, glm::vec3 target, float slack) const {
  const dtCrowdAgent& agent = *crowd_->getAgent(index);
  if (agent.targetState != DT_CROWDAGENT_TARGET_VALID || agent.corridor.getPathCount() == 0 ||
      dtVdist2DSqr(agent.targetPos, &target.x) > dtSqr(std::min(slack, kMostKept))) {
    return std::nullopt;
  }
  // Inside the path's last polygon the target is on the mesh just below or above it.
  float height = 0.0f;
  const dtPolyRef last = agent.corridor.getLastPoly();
  if (dtStatusFailed(crowd_->getNavMeshQuery()->getPolyHeight(last, &target.x, &height))) {
    return std::nullopt;
  }
  return glm::vec3(target.x, height, target.z);
}

std::optional<glm::vec3> NavCrowd::follow(int index, glm::vec3 target) {
  dtCrowdAgent* agent = crowd_->getEditableAgent(index);
  if (agent->targetState != DT_CROWDAGENT_TARGET_VALID || agent->corridor.getPathCount() == 0 ||
      dtVdist2DSqr(agent->targetPos, &target.x) > kFollowReach * kFollowReach) {
    return std::nullopt;
  }
  ++queries_.slides;
  dtNavMeshQuery* query = query_.get();
  // A wall in the way stops the slide short: then the target is searched for as usual, which
  // replaces the corridor this may have changed.
  if (!agent->corridor.moveTargetPosition(&target.x, query, crowd_->getFilter(0))) {
    return std::nullopt;
  }
  glm::vec3 reached = vec(agent->corridor.getTarget());
  if (dtVdist2DSqr(&reached.x, &target.x) > kFollowSlack * kFollowSlack) return std::nullopt;
  const dtPolyRef polygon = agent->corridor.getLastPoly();
  float height = reached.y;
  if (dtStatusSucceed(query->getPolyHeight(polygon, &reached.x, &height))) reached.y = height;
  agent->targetRef = polygon;
  dtVcopy(agent->targetPos, &reached.x);
  return reached;
}

void NavCrowd::halt(int index) {
  brake(index);
  dtCrowdAgent* agent = crowd_->getEditableAgent(index);
  for (float* v : {agent->vel, agent->nvel, agent->dvel}) dtVset(v, 0.0f, 0.0f, 0.0f);
}

void NavCrowd::brake(int index) {
  const float still[3] = {0.0f, 0.0f, 0.0f};
  crowd_->requestMoveVelocity(index, still);
}

void NavCrowd::update(float dt) {
  // Avoidance only for agents that had others near in the last step (alone, sampling
  // velocities costs time and strays from the path) and that mean to move.
  for (int i = 0; i < capacity_; ++i) {
    dtCrowdAgent& agent = *crowd_->getEditableAgent(i);
    if (!agent.active) continue;
    const unsigned char wanted = steering_[static_cast<size_t>(i)];
    const bool avoids = agent.nneis > 0 && !wantsToStand(agent, wanted);
    agent.params.updateFlags = avoids ? wanted : wanted & ~kAvoidance;
  }
  crowd_->update(dt, nullptr);
}

glm::vec3 NavCrowd::position(int index) const {
  return vec(crowd_->getAgent(index)->npos);
}

glm::vec3 NavCrowd::velocity(int index) const {
  return vec(crowd_->getAgent(index)->vel);
}

float NavCrowd::remaining(int index) const {
  const dtCrowdAgent& agent = *crowd_->getAgent(index);
  glm::vec3 from = vec(agent.npos);
  float length = 0.0f;
  for (int i = 0; i < agent.ncorners; ++i) {
    const glm::vec3 corner = vec(&agent.cornerVerts[i * 3]);
    length += glm::distance(from, corner);
    from = corner;
  }
  return length + glm::distance(from, vec(agent.targetPos));
}

bool NavCrowd::failed(int index) const {
  return crowd_->getAgent(index)->targetState == DT_CROWDAGENT_TARGET_FAILED;
}

}  // namespace engine
