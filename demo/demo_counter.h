#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/world.h"
#include "engine/reflect/reflect.h"
#include "engine/widgets/text_label.h"

// The demo's components: what the example scenarios drive, one of each thing a game does.
namespace demo {

enum class DemoMode { Idle, Counting, Done };

// One entry of the demo's level table.
struct DemoLevel {
  MECHSHIFT_TYPE(DemoLevel);

 public:
  std::string title;
  int points = 0;
};

// A data table kept as an asset (content/assets/demo.json).
struct DemoLevelTable : engine::AssetRecord {
  MECHSHIFT_TYPE(DemoLevelTable);

 public:
  std::vector<DemoLevel> levels;
};

// A record held inline by a component.
struct DemoSettings {
  MECHSHIFT_TYPE(DemoSettings);

 public:
  int limit = 10;
  float speed = 1.0f;
  std::string title;
};

// Counts, shows its count on a label, and does one of each thing a script may check: timed
// sequences, delayed and repeating calls, contacts, pointer hooks, the store, sounds,
// addresses, random draws, the clock, templates and scene loads.
class DemoCounter final : public engine::Component {
  MECHSHIFT_TYPE(DemoCounter);

 public:
  int count = 0;
  float progress = 0.0f;
  bool loud = false;
  DemoMode mode = DemoMode::Idle;
  std::string message;
  engine::Ref<engine::TextLabel> label;
  engine::Ref<engine::SceneObject> target;
  engine::Ref<engine::SceneObject> spark;  // a template to copy
  engine::Asset<engine::AudioClip> sound;
  engine::Asset<DemoLevelTable> table;
  DemoSettings settings;
  std::vector<std::string> names;
  std::vector<int> values;
  int ticks = 0;
  int contacts = 0;
  int collisions = 0;
  int pointerDowns = 0;
  int pointerUps = 0;
  int pointerClicks = 0;
  int backPresses = 0;
  int lastRoll = 0;
  std::string stamp;
  bool started = false;

  void Add(int amount);
  void Configure(int amount, float newProgress, bool isLoud, std::string text, DemoMode newMode,
                 engine::Ref<engine::SceneObject> newTarget);
  void Countdown(int steps);
  void Tick() { ++ticks; }
  void TickLater(float seconds) { invoke("Tick", engine::gameSeconds(seconds)); }
  void StartTicking(float interval) {
    invokeRepeating("Tick", engine::gameSeconds(interval), engine::gameSeconds(interval));
  }
  void StopTicking() { cancelInvoke("Tick"); }
  void Roll() { lastRoll = world().random().range(1, 7); }
  void Stamp();
  void Save();
  void Load();
  void PlaySound();
  void OpenSite() { world().app().openUrl("https://example.org/mechshift"); }
  void Quit() { world().app().quit(); }
  void SpawnSpark();
  void Open(std::string scene);
  void OpenSlowly(std::string scene);
  void Survive() { world().keepAcrossSceneChanges(sceneObject()); }
  // Reports a failure of its own on the debug log, as the game's code does.
  void Complain(std::string text) { world().log().error(std::move(text)); }

  // Per-world statics: the first counter that woke, and the adds of all counters.
  struct Statics {
    engine::Ref<DemoCounter> instance;
    int totalAdds = 0;
  };
  static void ResetTotals(engine::World& world) { world.statics<Statics>().totalAdds = 0; }
  static void SetTotal(engine::World& world, int total) {
    world.statics<Statics>().totalAdds = total;
  }

 protected:
  void wake() override;
  void start() override;
  void update() override;
  void onTriggerEnter(engine::SceneObject& other) override;
  void onCollisionEnter(engine::SceneObject& other) override;
  void onPointerDown() override { ++pointerDowns; }
  void onPointerUp() override { ++pointerUps; }
  void onPointerClick() override { ++pointerClicks; }

 private:
  engine::Sequence countdown(int steps);
  void note(const std::string& text);

  bool backHeld_ = false;
};

}  // namespace demo

MECHSHIFT_ENUM(demo::DemoMode, {"Idle", demo::DemoMode::Idle},
               {"Counting", demo::DemoMode::Counting}, {"Done", demo::DemoMode::Done});
