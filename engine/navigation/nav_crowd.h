#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

class dtCrowd;
class dtNavMeshQuery;

namespace engine {

class NavMesh;

// How many ways round the others an agent tries each step: None leaves it to being pushed
// apart, High tries the most (and costs the most).
enum class AvoidanceQuality : std::uint8_t { None, Low, Medium, High };

// What the crowd needs to know of an agent to steer it.
struct AgentShape {
  float speed = 0.0f;
  float acceleration = 0.0f;
  float radius = 0.0f;
  float height = 0.0f;
  float neighbourRadii = 8.0f;  // others this many radii away are steered round
  AvoidanceQuality avoidance = AvoidanceQuality::Medium;
  float separation = 0.0f;  // how hard it keeps away from others; 0: not at all
  bool shortcuts = true;    // looks down its path each step for a shorter way
  friend bool operator==(const AgentShape&, const AgentShape&) = default;
};

// The Detour queries asked for agents' paths, counted from the crowd's making.
struct PathQueries {
  std::int64_t searches = 0;  // a path planned anew
  std::int64_t slides = 0;    // a path's end moved along the surface
  PathQueries& operator+=(const PathQueries& other) {
    searches += other.searches;
    slides += other.slides;
    return *this;
  }
};

// A Detour crowd over one mesh, for a fixed number of agents up to a fixed radius: the
// navigation service makes a larger one when either runs out.
class NavCrowd {
 public:
  NavCrowd(const NavMesh& mesh, int capacity, float maxRadius);
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;

  [[nodiscard]] int capacity() const { return capacity_; }
  [[nodiscard]] float maxRadius() const { return maxRadius_; }
  [[nodiscard]] bool full() const { return count_ >= capacity_; }
  [[nodiscard]] bool fits(float radius) const { return !full() && radius <= maxRadius_; }

  // Places an agent on the mesh nearest position (or at position, off the mesh, when the
  // mesh is out of reach); its index. Only when it fits.
  int add(glm::vec3 position, const AgentShape& shape);
  void remove(int index);
  void reshape(int index, const AgentShape& shape);
  // Standing on the mesh (an agent added far from it stays where it is).
  [[nodiscard]] bool onMesh(int index) const;

  // The point on the mesh nearest target, near enough to count.
  [[nodiscard]] std::optional<glm::vec3> snap(glm::vec3 target) const;
  // Heads for the point on the mesh nearest target; that point, or nothing when there is none.
  // A target within slack metres (on the ground plane) of where the path ends, on its last
  // polygon, leaves the path as it is.
  std::optional<glm::vec3> moveTo(int index, glm::vec3 target, float slack = 0.0f);
  // Stands still at once.
  void halt(int index);
  // Slows down to a stand, by its acceleration.
  void brake(int index);

  void update(float dt);

  [[nodiscard]] glm::vec3 position(int index) const;
  [[nodiscard]] glm::vec3 velocity(int index) const;
  // The length of the path left: through the next corners, then straight on to the target.
  [[nodiscard]] float remaining(int index) const;
  // Detour found no way to the target.
  [[nodiscard]] bool failed(int index) const;

  [[nodiscard]] const PathQueries& queries() const { return queries_; }
  [[nodiscard]] dtCrowd& detour() const { return *crowd_; }

 private:
  struct Free {
    void operator()(dtCrowd* crowd) const;
    void operator()(dtNavMeshQuery* query) const;
  };
  struct Found;
  [[nodiscard]] std::optional<Found> nearest(glm::vec3 target) const;
  // The target on the mesh, when the path may keep its end for it; nothing otherwise.
  [[nodiscard]] std::optional<glm::vec3> keep(int index, glm::vec3 target, float slack) const;
  // Moves the end of a planned path to a target near its old end; nothing when it cannot.
  std::optional<glm::vec3> follow(int index, glm::vec3 target);

  std::unique_ptr<dtCrowd, Free> crowd_;
  std::unique_ptr<dtNavMeshQuery, Free>
      query_;                            // for the slides of follow(); the crowd's is its own
  std::vector<unsigned char> steering_;  // each agent's Detour flags, avoidance when wanted
  PathQueries queries_;
  int capacity_;
  float maxRadius_;
  int count_ = 0;
};

}  // namespace engine
