#include "engine/navigation/navigation.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/world.h"
#include "engine/navigation/agent_motion.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_geometry.h"
#include "engine/navigation/nav_mesh_cache.h"
#include "engine/scene/content_error.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

namespace engine {

namespace {
constexpr int kFirstCapacity = 32;  // agents; a full crowd is made anew twice as large
constexpr float kArrival = 0.05f;   // metres: Detour slows down ever more near the end
constexpr float kWarp = 1e-3f;      // metres: a larger move since the last frame came from code
// A chased target moves a step a frame: while it stays within this share of the way left of
// where the path ends, the way there bends little and the path is kept as it is.
constexpr float kReplanShare = 0.125f;
}  // namespace

Navigation::Navigation(World& world, NavMeshSettings settings)
    : world_(world),
      settings_(settings),
      meshes_(world.config().navMeshes ? world.config().navMeshes
                                       : std::make_shared<NavMeshCache>()) {}

Navigation::~Navigation() = default;

// --- meshes

void Navigation::buildFromLoadedScenes() {
  std::vector<SceneObject*> roots;
  for (const Scene* scene : world_.scenes().loadedScenes()) {
    roots.insert(roots.end(), scene->roots().begin(), scene->roots().end());
  }
  useMesh(build(roots, "the loaded scenes"), nullptr);
}

void Navigation::sceneLoaded(Scene& scene) {
  auto cached = cache_.find(scene.file());
  if (cached == cache_.end()) {
    // A file that fails fails the same way each time: its error is told once per world.
    cached = cache_.emplace(scene.file(), build(scene.roots(), scene.file())).first;
  }
  if (cached->second) useMesh(cached->second, &scene);
}

void Navigation::sceneUnloading(Scene& scene) {
  if (&scene == meshScene_) useMesh(nullptr, nullptr);
}

std::shared_ptr<NavMesh> Navigation::build(const std::vector<SceneObject*>& roots,
                                           const std::string& source) {
  try {
    NavGeometry geometry = collectNavGeometry(roots);
    if (geometry.empty()) return nullptr;
    return meshOf(std::move(geometry), source);
  } catch (const NavBuildError& e) {
    world_.log().engineError(ContentError(source, e.place(), e.what()).what());
    return nullptr;
  }
}

// A mesh that could not be made is not kept: the next world tells why again.
std::shared_ptr<NavMesh> Navigation::meshOf(NavGeometry geometry, const std::string& source) {
  if (auto made = meshes_->find(geometry, settings_)) return made;
  ++builds_;
  auto mesh = buildNavMesh(geometry, settings_);
  if (!mesh) {
    world_.log().warning(source + ": navigation mesh: no ground wide enough to walk");
  } else {
    meshes_->keep(std::move(geometry), settings_, mesh);
  }
  return mesh;
}

void Navigation::useMesh(std::shared_ptr<NavMesh> mesh, const Scene* owner) {
  dropCrowd();  // before the mesh it steers over can go
  for (NavAgent* agent : agents_) agent->crowdIndex_ = -1;
  mesh_ = std::move(mesh);
  meshScene_ = mesh_ ? owner : nullptr;
  if (mesh_) makeCrowd(kFirstCapacity, settings_.agentRadius);
}

// --- the crowd

void Navigation::makeCrowd(int capacity, float maxRadius) {
  for (const NavAgent* agent : agents_) maxRadius = std::max(maxRadius, agent->shape().radius);
  while (static_cast<size_t>(capacity) < agents_.size()) capacity *= 2;
  dropCrowd();
  crowd_ = std::make_unique<NavCrowd>(*mesh_, capacity, maxRadius);
  for (NavAgent* agent : agents_) {
    agent->crowdIndex_ = -1;
    join(*agent);
  }
}

void Navigation::dropCrowd() {
  if (!crowd_) return;
  pastQueries_ += crowd_->queries();
  crowd_.reset();
}

PathQueries Navigation::pathQueries() const {
  PathQueries all = pastQueries_;
  if (crowd_) all += crowd_->queries();
  return all;
}

void Navigation::join(NavAgent& agent) {
  const AgentShape shape = agent.shape();
  if (!crowd_->fits(shape.radius)) {
    const int capacity = crowd_->capacity() * (crowd_->full() ? 2 : 1);
    return makeCrowd(capacity, std::max(crowd_->maxRadius(), shape.radius));
  }
  SceneObject& object = agent.sceneObject();
  agent.crowdIndex_ = crowd_->add(object.position(), shape);
  agent.applied_ = shape;
  agent.placed_ = object.position();
  if (agent.hasPath_ && !head(agent, agent.destination_)) agent.hasPath_ = false;
}

void Navigation::leave(NavAgent& agent) {
  if (agent.crowdIndex_ >= 0) crowd_->remove(agent.crowdIndex_);
  agent.crowdIndex_ = -1;
}

bool Navigation::head(NavAgent& agent, glm::vec3 target) {
  const int index = agent.crowdIndex_;
  if (!crowd_->onMesh(index)) return false;
  // A stopped agent learns where to go, and sets off when it resumes.
  const auto point =
      agent.stopped_ ? crowd_->snap(target) : crowd_->moveTo(index, target, slack(agent));
  if (!point) return false;
  agent.destination_ = *point;
  agent.remaining_ = glm::distance(agent.sceneObject().position(), *point);
  agent.hasPath_ = true;
  return true;
}

float Navigation::slack(const NavAgent& agent) {
  if (!agent.hasPath_) return 0.0f;
  const float left = agent.remaining_ - std::max(agent.stoppingDistance, 0.0f);
  return std::max(left * kReplanShare, 0.0f);
}

// Takes in what changed since the last frame: a move by code, other fields.
void Navigation::follow(NavAgent& agent) {
  const AgentShape shape = agent.shape();
  const bool warped = glm::distance(agent.sceneObject().position(), agent.placed_) > kWarp;
  if (warped || shape.radius > crowd_->maxRadius()) {
    leave(agent);
    return join(agent);
  }
  if (!(shape == agent.applied_)) {
    crowd_->reshape(agent.crowdIndex_, shape);
    agent.applied_ = shape;
  }
}

void Navigation::place(NavAgent& agent, float dt) {
  const int index = agent.crowdIndex_;
  SceneObject& object = agent.sceneObject();
  object.setPosition(crowd_->position(index));
  agent.placed_ = object.position();
  agent.velocity_ = crowd_->velocity(index);
  turnToward(object, agent.velocity_, agent.angularSpeed * dt);
  if (!agent.hasPath_ || agent.stopped_) return;
  agent.remaining_ = crowd_->remaining(index);
  const bool arrived = agent.remaining_ <= std::max(agent.stoppingDistance, kArrival);
  if (arrived || crowd_->failed(index)) {
    crowd_->brake(index);
    agent.hasPath_ = false;
  }
}

// --- without a mesh

void Navigation::walkStraight(NavAgent& agent, float dt) {
  if (!agent.hasPath_ || agent.stopped_) return;
  SceneObject& object = agent.sceneObject();
  const AgentShape shape = agent.shape();
  const StraightLimits limits{shape.speed, shape.acceleration,
                              std::max(agent.stoppingDistance, 0.0f)};
  const StraightStep step =
      stepStraight(object.position(), agent.velocity_, agent.destination_, limits, dt);
  object.setPosition(step.position);
  agent.velocity_ = step.velocity;
  agent.remaining_ = flatDistance(step.position, agent.destination_);
  if (step.arrived) agent.hasPath_ = false;
  turnToward(object, step.velocity, agent.angularSpeed * dt);
}

// --- the frame

void Navigation::animate(float dt) {
  if (dt <= 0.0f) return;  // paused
  if (!crowd_) {
    for (NavAgent* agent : agents_) walkStraight(*agent, dt);
    return;
  }
  for (NavAgent* agent : agents_) follow(*agent);
  crowd_->update(dt);
  for (NavAgent* agent : agents_) place(*agent, dt);
}

// --- agents

void Navigation::add(NavAgent& agent) {
  agent.slot_ = static_cast<int>(agents_.size());
  agents_.push_back(&agent);
  if (crowd_) join(agent);
}

void Navigation::remove(NavAgent& agent) {
  if (crowd_) leave(agent);
  NavAgent* last = agents_.back();
  agents_[static_cast<size_t>(agent.slot_)] = last;
  last->slot_ = agent.slot_;
  agents_.pop_back();
  agent.slot_ = -1;
  agent.velocity_ = glm::vec3(0.0f);
}

bool Navigation::setDestination(NavAgent& agent, glm::vec3 target) {
  if (!crowd_) {
    agent.destination_ = target;
    agent.remaining_ = flatDistance(agent.sceneObject().position(), target);
    agent.hasPath_ = true;
    return true;
  }
  follow(agent);  // from where code may just have put it
  return head(agent, target);
}

void Navigation::stoppedChanged(NavAgent& agent) {
  if (agent.stopped_) agent.velocity_ = glm::vec3(0.0f);
  if (!crowd_) return;
  if (agent.stopped_) {
    crowd_->halt(agent.crowdIndex_);
  } else if (agent.hasPath_ && !head(agent, agent.destination_)) {
    agent.hasPath_ = false;
  }
}

}  // namespace engine
