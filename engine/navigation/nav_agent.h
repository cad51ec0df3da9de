#pragma once

#include <glm/vec3.hpp>

#include "engine/core/world.h"
#include "engine/navigation/nav_crowd.h"

namespace engine {

class Navigation;

// Walks its object to a destination over the navigation mesh, round buildings and other
// agents, turning to face where it goes. The object's position is the agent's feet. Setting
// the object's position from code puts the agent there. With no mesh in the world it walks
// in a straight line over the ground (its height stays as it is).
class NavAgent final : public Component {
  MECHSHIFT_TYPE(NavAgent);

 public:
  float speed = 3.5f;             // metres per second, at most
  float acceleration = 8.0f;      // metres per second squared, at most
  float angularSpeed = 120.0f;    // degrees per second, at most
  float stoppingDistance = 0.0f;  // arrives this far from the destination
  float radius = 0.5f;
  float height = 2.0f;
  // How it makes its way among others, chosen per kind of agent: a horde of slow walkers
  // needs less look-ahead than fast cars.
  float neighbourRadii = 8.0f;  // others this many radii away are steered round (1 at least)
  AvoidanceQuality avoidance = AvoidanceQuality::Medium;
  float separation = 0.0f;  // how hard it keeps off others standing near; 0: not at all
  bool shortcuts = true;    // looks down its path each step for a shorter way than planned

  // Plans a way to the point on the mesh nearest target; false when there is no such point
  // or this agent is not enabled or not on the mesh. A stopped agent stays stopped.
  bool setDestination(glm::vec3 target);
  // A stopped agent keeps its destination and path but does not move until resumed.
  void stop() { setStopped(true); }
  void resume() { setStopped(false); }
  [[nodiscard]] bool isStopped() const { return stopped_; }
  void setStopped(bool stopped);

  // Where it heads: the point on the mesh nearest what setDestination was given (that very
  // point without a mesh).
  [[nodiscard]] glm::vec3 destination() const { return destination_; }
  // From setDestination until arrival, or until Detour finds no way at all. Towards a place
  // cut off from it, an agent walks as near as it can and waits there, its path kept.
  [[nodiscard]] bool hasPath() const { return hasPath_; }
  // The length of the way left; 0 without a path. Before the path is planned (in the
  // frame's agents phase), the straight distance.
  [[nodiscard]] float remainingDistance() const { return hasPath_ ? remaining_ : 0.0f; }
  [[nodiscard]] glm::vec3 velocity() const { return velocity_; }

  // The fields as the crowd takes them: none below zero, some height.
  [[nodiscard]] AgentShape shape() const;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class Navigation;
  [[nodiscard]] Navigation* navigation() const;

  // Kept by the navigation service.
  int slot_ = -1;        // in the service's list of agents
  int crowdIndex_ = -1;  // in the crowd, when there is one
  glm::vec3 destination_{0.0f};
  glm::vec3 velocity_{0.0f};
  glm::vec3 placed_{0.0f};  // where the service last put the object
  AgentShape applied_;      // as the crowd last took it
  float remaining_ = 0.0f;
  bool hasPath_ = false;
  bool stopped_ = false;
};

}  // namespace engine

MECHSHIFT_ENUM(engine::AvoidanceQuality, {"None", engine::AvoidanceQuality::None},
               {"Low", engine::AvoidanceQuality::Low}, {"Medium", engine::AvoidanceQuality::Medium},
               {"High", engine::AvoidanceQuality::High});
