// The frame order written in engine/core/lifecycle.md, checked against what one frame does.
#include <fstream>
#include <regex>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/holder.h"

namespace enginetest {
namespace {

using engine::LoadMode;
using engine::World;
using testing::ElementsAreArray;

using Journal = std::vector<std::string>;

// The bold phase names of the numbered list under "## The frame", in their written order.
std::vector<std::string> writtenPhases() {
  std::ifstream doc(MECHSHIFT_TEST_DIR "/../engine/core/lifecycle.md");
  EXPECT_TRUE(doc) << "lifecycle.md not found";
  static const std::regex kPhase(R"(^\d+\. .*?\*\*(.+?)\*\*)");
  std::vector<std::string> phases;
  bool inFrame = false;
  for (std::string line; std::getline(doc, line);) {
    if (line.starts_with("## ")) inFrame = line == "## The frame";
    std::smatch m;
    if (inFrame && std::regex_search(line, m, kPhase)) phases.push_back(m[1]);
  }
  return phases;
}

// Records the world services' phases of the frame.
class PhaseService final : public engine::WorldService {
 public:
  explicit PhaseService(Journal& journal) : journal_(journal) {}
  void physicsStep(float) override { journal_.push_back("Fixed physics steps: services"); }
  void tween(float) override { journal_.push_back("Tweens"); }
  void animate(float) override { journal_.push_back("Animation and agents"); }
  void sceneLoaded(engine::Scene&) override { journal_.push_back("Scene changes and activation"); }

 private:
  Journal& journal_;
};

// Records its own phases; its first update asks for a scene load, which waits for the
// frame's scene phase.
class FrameProbe final : public engine::Component {
  MECHSHIFT_TYPE(FrameProbe);

 public:
  Journal* journal = nullptr;
  bool loadsAScene = false;

  void Call() { note("Due sequences and calls"); }
  engine::Sequence NextFrame() {
    co_await engine::waitFrame();
    note("Due sequences and calls");
  }

 protected:
  void start() override { note("Starts"); }
  void physicsStep() override { note("Fixed physics steps: components"); }
  void update() override {
    note("Per-frame updates");
    if (std::exchange(loadsAScene, false)) world().scenes().load("Second", LoadMode::Additive);
  }
  void onDestroy() override { note("Delayed destruction"); }

 private:
  void note(const std::string& phase) {
    if (journal) journal->push_back(phase);
  }
};

void FrameProbe::reflect(engine::Reflect<FrameProbe>& r) {
  r.op("Call", &FrameProbe::Call);
}

// Adjacent entries of one phase as one; the two halves of a physics step as its phase.
std::vector<std::string> phasesOf(const Journal& journal) {
  std::vector<std::string> phases;
  for (std::string entry : journal) {
    entry = entry.substr(0, entry.find(':'));
    if (phases.empty() || phases.back() != entry) phases.push_back(entry);
  }
  return phases;
}

TEST(FrameOrder, OneFrameRunsEveryPhaseInTheWrittenOrder) {
  World world(testContent());
  Journal journal;
  world.addService<PhaseService>(journal);
  world.clock().setFrameSeconds(0.05);  // two fixed steps of 0.02 s

  auto& probe = world.createObject("Probe").add<FrameProbe>();
  probe.journal = &journal;
  probe.loadsAScene = true;
  probe.startSequence(probe.NextFrame());
  probe.invoke("Call", engine::gameSeconds(0));
  auto& doomed = world.createObject("Doomed").add<FrameProbe>();
  doomed.journal = &journal;
  world.destroy(doomed.sceneObject(), 0.0);
  world.step();

  const std::vector<std::string> written = writtenPhases();
  ASSERT_EQ(written.size(), 8u) << "the phases of lifecycle.md changed: update this test";
  EXPECT_THAT(phasesOf(journal), ElementsAreArray(written));
  // Each fixed step: the components' hooks, then the services'.
  const std::string components = "Fixed physics steps: components";
  const std::string services = "Fixed physics steps: services";
  Journal steps;
  for (const std::string& e : journal) {
    const bool step = e == components || e == services;
    if (step && (steps.empty() || steps.back() != e)) steps.push_back(e);
  }
  EXPECT_THAT(steps, ElementsAreArray({components, services, components, services}));
}

}  // namespace
}  // namespace enginetest
