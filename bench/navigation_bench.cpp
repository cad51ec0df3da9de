// Navigation: 500 agents walking the streets of a 200 m square town, each given a new
// destination as soon as it arrives.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

#include <DetourCrowd.h>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "bench/thread_clock.h"
#include "engine/core/modules.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_crowd.h"
#include "engine/navigation/navigation.h"
#include "engine/navigation/navigation_bounds.h"
#include "engine/physics/collider.h"
#include "engine/scene/assets.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kAgents = 500;
constexpr int kFrames = 600;  // ten seconds of walking per run
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kGround = 200.0f;       // metres across
constexpr int kBlocks = 5;              // buildings along each side
constexpr float kBlockSpacing = 40.0f;  // metres between building centres
constexpr glm::vec3 kBuilding{14.0f, 20.0f, 14.0f};
constexpr float kKerb = 2.0f;      // agents start and head this far from walls
constexpr float kRetarget = 0.5f;  // metres left: the bare crowd's agents arrived

double seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

size_t heapInUse() {
  return mallinfo2().uordblks;
}

// Ground with a grid of buildings, and random street points to walk to.
class Town {
 public:
  Town() : navigation_(world_.service<engine::Navigation>()) {
    engine::SceneObject& ground = world_.createObject("Ground");
    ground.add<engine::PlaneCollider>();
    ground.add<engine::NavigationBounds>().size = {kGround, 40.0f, kGround};
    for (int i = 0; i < kBlocks * kBlocks; ++i) {
      engine::SceneObject& building = world_.createObject("Building");
      building.setPosition({blockCentre(i % kBlocks), kBuilding.y / 2, blockCentre(i / kBlocks)});
      building.add<engine::BoxCollider>().size = kBuilding;
    }
  }

  [[nodiscard]] engine::World& world() { return world_; }
  [[nodiscard]] engine::Navigation& navigation() { return navigation_; }

  glm::vec3 streetPoint() {
    std::uniform_real_distribution<float> across(-kGround / 2 + kKerb, kGround / 2 - kKerb);
    for (;;) {
      const glm::vec3 p(across(random_), 0.0f, across(random_));
      if (!nearBuilding(p)) return p;
    }
  }

 private:
  static float blockCentre(int index) {
    return (static_cast<float>(index) - (kBlocks - 1) / 2.0f) * kBlockSpacing;
  }
  static bool nearBuilding(glm::vec3 p) {
    for (int i = 0; i < kBlocks * kBlocks; ++i) {
      const float dx = std::abs(p.x - blockCentre(i % kBlocks));
      const float dz = std::abs(p.z - blockCentre(i / kBlocks));
      if (dx < kBuilding.x / 2 + kKerb && dz < kBuilding.z / 2 + kKerb) return true;
    }
    return false;
  }

  engine::World world_;
  engine::Navigation& navigation_;
  std::mt19937 random_{7};
};

std::vector<engine::NavAgent*> spawn(Town& town) {
  std::vector<engine::NavAgent*> agents;
  for (int i = 0; i < kAgents; ++i) {
    engine::SceneObject& object = town.world().createObject("Agent");
    object.setPosition(town.streetPoint());
    agents.push_back(&object.add<engine::NavAgent>());
  }
  return agents;
}

void retarget(Town& town, const std::vector<engine::NavAgent*>& agents) {
  for (engine::NavAgent* agent : agents) {
    if (!agent->hasPath()) agent->setDestination(town.streetPoint());
  }
}

// The same walk directly on a Detour crowd over the same mesh, with the same agent settings:
// what Detour alone costs. Detour avoids others for every agent; ours only near others.
double bareSecondsPerFrame(Town& town) {
  engine::NavCrowd crowd(*town.navigation().mesh(), kAgents, 0.5f);
  const engine::AgentShape shape = engine::NavAgent().shape();
  std::vector<int> agents;
  for (int i = 0; i < kAgents; ++i) {
    agents.push_back(crowd.add(town.streetPoint(), shape));
    crowd.moveTo(agents.back(), town.streetPoint());
  }
  Clock::duration total{};
  for (int frame = -60; frame < kFrames; ++frame) {  // a second to set off first
    for (int index : agents) {
      if (crowd.remaining(index) < kRetarget) crowd.moveTo(index, town.streetPoint());
    }
    const auto begin = Clock::now();
    crowd.detour().update(kFrame, nullptr);
    if (frame >= 0) total += Clock::now() - begin;
  }
  return seconds(total) / kFrames;
}

// The agents phase of a frame (Detour's crowd and the agents' objects); the ratio compares
// it with Detour's crowd update alone.
void BM_NavigationAgents(benchmark::State& state) {
  Town town;
  town.navigation().buildFromLoadedScenes();
  const auto agents = spawn(town);
  for (int i = 0; i < 60; ++i) {
    retarget(town, agents);
    town.navigation().animate(kFrame);
  }
  Clock::duration total{};
  for (auto _ : state) {
    retarget(town, agents);
    const auto begin = Clock::now();
    town.navigation().animate(kFrame);
    const auto spent = Clock::now() - begin;
    total += spent;
    state.SetIterationTime(seconds(spent));
  }
  const double ours = seconds(total) / static_cast<double>(state.iterations());
  const double bare = bareSecondsPerFrame(town);
  state.counters["ms_per_frame"] = ours * 1e3;
  state.counters["bare_crowd_ms_per_frame"] = bare * 1e3;
  state.counters["ours_to_bare"] = ours / bare;
  float speeds = 0.0f;  // shows that they walk, and do not stand stuck
  for (const engine::NavAgent* agent : agents) speeds += glm::length(agent->velocity());
  state.counters["mean_speed"] = speeds / kAgents;
}
BENCHMARK(BM_NavigationAgents)->UseManualTime()->Iterations(kFrames)->Unit(benchmark::kMillisecond);

double percentile(std::vector<double> samples, double fraction) {
  if (samples.empty()) return 0;
  const auto rank = static_cast<std::ptrdiff_t>(fraction * static_cast<double>(samples.size() - 1));
  std::nth_element(samples.begin(), samples.begin() + rank, samples.end());
  return samples[static_cast<size_t>(rank)];
}

// The crowd settings an enemy template gives its kind; the engine's defaults for none.
engine::AgentShape crowdSettings(const char* kind) {
  if (kind == nullptr) return engine::NavAgent().shape();
  engine::WorldConfig config;
  config.modules = engine::linkedModules();
  engine::World content(config);
  return content.assets().getTemplate(kind).find<engine::NavAgent>()->shape();
}

// 1,000 agents chasing one target that runs round the middle of the town, each told the
// target's position every frame as a chasing enemy does: the frame's agents phase with those
// calls, its mean and 99th percentile (also of the thread's own time, which other programs
// on the core do not lengthen), the path queries asked per frame, and how many chasers are
// within 8 m of the target. The argument picks the crowd settings: the engine's defaults,
// or an enemy kind's.
void BM_NavigationChasers(benchmark::State& state) {
  constexpr int kChasers = 1000;
  constexpr float kCircle = 15.0f, kTargetSpeed = 5.0f;
  constexpr const char* kKinds[] = {nullptr, "EnemyRobot", "EnemyZombie"};
  const engine::AgentShape kind = crowdSettings(kKinds[state.range(0)]);
  Town town;
  town.navigation().buildFromLoadedScenes();
  std::vector<engine::NavAgent*> chasers;
  for (int i = 0; i < kChasers; ++i) {
    engine::SceneObject& object = town.world().createObject("Chaser");
    object.setPosition(town.streetPoint());
    auto& chaser = object.add<engine::NavAgent>();
    chaser.neighbourRadii = kind.neighbourRadii;
    chaser.avoidance = kind.avoidance;
    chaser.separation = kind.separation;
    chaser.shortcuts = kind.shortcuts;
    chasers.push_back(&chaser);
  }
  double t = 0.0;
  const auto target = [&] {
    const double a = t * kTargetSpeed / kCircle;
    return glm::vec3(kCircle * std::cos(a), 0.0f, kCircle * std::sin(a));
  };
  double cpu = 0.0;  // the thread's time in the last frame
  const auto frame = [&] {
    t += kFrame;
    const glm::vec3 at = target();
    const double cpuBegin = bench::threadSeconds();
    const auto begin = Clock::now();
    for (engine::NavAgent* chaser : chasers) chaser->setDestination(at);
    town.navigation().animate(kFrame);
    const double spent = seconds(Clock::now() - begin);
    cpu = bench::threadSeconds() - cpuBegin;
    return spent;
  };
  for (int i = 0; i < 20 * 60; ++i) frame();  // twenty seconds: they have gathered round it
  const engine::PathQueries warm = town.navigation().pathQueries();
  std::vector<double> samples, cpuSamples;
  for (auto _ : state) {
    const double spent = frame();
    samples.push_back(spent * 1e3);
    cpuSamples.push_back(cpu * 1e3);
    state.SetIterationTime(spent);
  }
  int near = 0;
  for (const engine::NavAgent* chaser : chasers) {
    near += glm::distance(chaser->sceneObject().position(), target()) < 8.0f ? 1 : 0;
  }
  double sum = 0;
  for (double ms : samples) sum += ms;
  const auto frames = static_cast<double>(samples.size());
  const engine::PathQueries queries = town.navigation().pathQueries();
  state.counters["ms_per_frame"] = sum / frames;
  state.counters["p99_ms"] = percentile(samples, 0.99);
  state.counters["p99_cpu_ms"] = percentile(cpuSamples, 0.99);
  state.counters["searches_per_frame"] =
      static_cast<double>(queries.searches - warm.searches) / frames;
  state.counters["slides_per_frame"] = static_cast<double>(queries.slides - warm.slides) / frames;
  state.counters["within_8m"] = near;
}
BENCHMARK(BM_NavigationChasers)
    ->ArgName("kind")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond);

// Making the town's mesh, as a scene load does the first time.
void BM_NavigationMeshBuild(benchmark::State& state) {
  Town town;
  for (auto _ : state) town.navigation().buildFromLoadedScenes();
  state.counters["polygons"] = town.navigation().mesh()->polygonCount();
}
BENCHMARK(BM_NavigationMeshBuild)->Iterations(5)->Unit(benchmark::kMillisecond);

// The heap taken by the mesh, then by 500 agents with their objects and crowd places.
void BM_NavigationMemory(benchmark::State& state) {
  for (auto _ : state) {
    Town town;
    const size_t start = heapInUse();
    town.navigation().buildFromLoadedScenes();
    const size_t withMesh = heapInUse();
    const auto agents = spawn(town);
    retarget(town, agents);
    town.navigation().animate(kFrame);
    const size_t withAgents = heapInUse();
    state.counters["mesh_KiB"] = static_cast<double>(withMesh - start) / 1024.0;
    state.counters["bytes_per_agent"] = static_cast<double>(withAgents - withMesh) / kAgents;
    state.counters["agents_KiB"] = static_cast<double>(withAgents - withMesh) / 1024.0;
  }
}
BENCHMARK(BM_NavigationMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
