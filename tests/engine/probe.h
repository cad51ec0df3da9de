#pragma once

// Test components shared by the engine tests: each records what happened to it.
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace enginetest {

using engine::Reflect;

// Records its hooks into a journal shared by the test.
class Probe : public engine::Component {
  MECHSHIFT_TYPE(Probe);

 public:
  std::vector<std::string>* journal = nullptr;
  std::string label = "probe";
  int calls = 0;
  bool destroySelfOnWake = false;
  bool deactivateOnStart = false;

  void Tick() {
    ++calls;
    note("Tick");
  }
  void Add(int n) { calls += n; }

 protected:
  void wake() override {
    note("wake");
    if (destroySelfOnWake) world().destroy(sceneObject());
  }
  void onEnable() override { note("enable"); }
  void start() override {
    note("start");
    if (deactivateOnStart) sceneObject().setActive(false);
  }
  void update() override { note("update"); }
  void physicsStep() override { note("physics"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }
  void onTriggerEnter(engine::SceneObject& other) override { note("trigger " + other.name()); }
  void onCollisionEnter(engine::SceneObject& other) override { note("collide " + other.name()); }

 private:
  void note(const std::string& what) {
    if (journal) journal->push_back(label + " " + what);
  }
};

inline void Probe::reflect(Reflect<Probe>& r) {
  r.field("label", &Probe::label)
      .field("calls", &Probe::calls)
      .op("Tick", &Probe::Tick)
      .op("Add", &Probe::Add);
}

// The journal entries that start with one of the prefixes, for readable expectations.
inline std::vector<std::string> only(const std::vector<std::string>& journal,
                                     const std::string& word) {
  std::vector<std::string> out;
  for (const auto& line : journal) {
    if (line.find(word) != std::string::npos) out.push_back(line);
  }
  return out;
}

}  // namespace enginetest
