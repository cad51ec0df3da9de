/*
 * Lists an agent's fields and operations for reflection and hands its requests to the navigation
 * service, which keeps the agent's slot and path. onEnable adds the agent to the service and
 * onDisable removes it; in between, slot_ tells the other methods whether the service has it.
 */
#include "engine/navigation/nav_agent.h"

#include <algorithm>

#include "engine/navigation/navigation.h"

namespace engine {

namespace {
constexpr float kLeastHeight = 0.01f;  // Detour needs some
}  // namespace

void NavAgent::reflect(Reflect<NavAgent>& r) {
  r.field("speed", &NavAgent::speed)
      .field("acceleration", &NavAgent::acceleration)
      .field("angularSpeed", &NavAgent::angularSpeed)
      .field("stoppingDistance", &NavAgent::stoppingDistance)
      .field("radius", &NavAgent::radius)
      .field("height", &NavAgent::height)
      .field("neighbourRadii", &NavAgent::neighbourRadii)
      .field("avoidance", &NavAgent::avoidance)
      .field("separation", &NavAgent::separation)
      .field("shortcuts", &NavAgent::shortcuts)
      .op("SetDestination", &NavAgent::setDestination)
      .op("Stop", &NavAgent::stop)
      .op("Resume", &NavAgent::resume)
      .property("isStopped", &NavAgent::isStopped, &NavAgent::setStopped)
      .property("destination", &NavAgent::destination)
      .property("hasPath", &NavAgent::hasPath)
      .property("remainingDistance", &NavAgent::remainingDistance)
      .property("velocity", &NavAgent::velocity);
}

// Null while slot_ is negative, so callers need one check for both an unregistered agent and a
// world without the service.
Navigation* NavAgent::navigation() const {
  return slot_ >= 0 ? world().findService<Navigation>() : nullptr;
}

bool NavAgent::setDestination(glm::vec3 target) {
  Navigation* nav = navigation();
  return nav != nullptr && nav->setDestination(*this, target);
}

// The flag is stored before the service is told, and is kept even when there is no service to
// tell. Setting the same value again notifies nobody.
void NavAgent::setStopped(bool stopped) {
  if (stopped == stopped_) return;
  stopped_ = stopped;
  if (Navigation* nav = navigation()) nav->stoppedChanged(*this);
}

AgentShape NavAgent::shape() const {
  return {std::max(speed, 0.0f),          std::max(acceleration, 0.0f),
          std::max(radius, 0.0f),         std::max(height, kLeastHeight),
          std::max(neighbourRadii, 1.0f), avoidance,
          std::max(separation, 0.0f),     shortcuts};
}

// Looks the service up directly: slot_ is still -1 before add, so navigation() would give null
// here.
void NavAgent::onEnable() {
  if (Navigation* nav = world().findService<Navigation>()) nav->add(*this);
}

void NavAgent::onDisable() {
  if (Navigation* nav = navigation()) nav->remove(*this);
}

}  // namespace engine
