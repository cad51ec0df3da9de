/*
 * A component that exercises many engine services from one place: sequences, the store, audio,
 * scenes, input and contacts. Most operations change a reflected field or pass a request to the
 * world, so their effect can be read back by name. Countdown, contacts and back presses all report
 * through note, which writes both message and the log. Two values, instance and totalAdds, live in
 * the world's statics and are shared by all counters in that world.
 */
#include "demo/demo_counter.h"

#include <fmt/format.h>

#include "engine/audio/audio_source.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/store.h"
#include "engine/text/format.h"

namespace demo {

void DemoLevel::reflect(engine::Reflect<DemoLevel>& r) {
  r.field("title", &DemoLevel::title).field("points", &DemoLevel::points);
}

void DemoLevelTable::reflect(engine::Reflect<DemoLevelTable>& r) {
  r.field("levels", &DemoLevelTable::levels);
}

void DemoSettings::reflect(engine::Reflect<DemoSettings>& r) {
  r.field("limit", &DemoSettings::limit)
      .field("speed", &DemoSettings::speed)
      .field("title", &DemoSettings::title);
}

// Names registered with op and staticOp are callable by string, so renaming one breaks callers
// that use the old name. backHeld_ is left out, being only a memory of the previous frame.
void DemoCounter::reflect(engine::Reflect<DemoCounter>& r) {
  r.field("count", &DemoCounter::count)
      .field("progress", &DemoCounter::progress)
      .field("loud", &DemoCounter::loud)
      .field("mode", &DemoCounter::mode)
      .field("message", &DemoCounter::message)
      .field("label", &DemoCounter::label)
      .field("target", &DemoCounter::target)
      .field("spark", &DemoCounter::spark)
      .field("sound", &DemoCounter::sound)
      .field("table", &DemoCounter::table)
      .field("settings", &DemoCounter::settings)
      .field("names", &DemoCounter::names)
      .field("values", &DemoCounter::values)
      .field("ticks", &DemoCounter::ticks)
      .field("contacts", &DemoCounter::contacts)
      .field("collisions", &DemoCounter::collisions)
      .field("pointerDowns", &DemoCounter::pointerDowns)
      .field("pointerUps", &DemoCounter::pointerUps)
      .field("pointerClicks", &DemoCounter::pointerClicks)
      .field("backPresses", &DemoCounter::backPresses)
      .field("lastRoll", &DemoCounter::lastRoll)
      .field("stamp", &DemoCounter::stamp)
      .field("started", &DemoCounter::started)
      .op("Add", &DemoCounter::Add)
      .op("Configure", &DemoCounter::Configure)
      .op("Countdown", &DemoCounter::Countdown)
      .op("Tick", &DemoCounter::Tick)
      .op("Complain", &DemoCounter::Complain)
      .op("TickLater", &DemoCounter::TickLater)
      .op("StartTicking", &DemoCounter::StartTicking)
      .op("StopTicking", &DemoCounter::StopTicking)
      .op("Roll", &DemoCounter::Roll)
      .op("Stamp", &DemoCounter::Stamp)
      .op("Save", &DemoCounter::Save)
      .op("Load", &DemoCounter::Load)
      .op("PlaySound", &DemoCounter::PlaySound)
      .op("OpenSite", &DemoCounter::OpenSite)
      .op("Quit", &DemoCounter::Quit)
      .op("SpawnSpark", &DemoCounter::SpawnSpark)
      .op("Open", &DemoCounter::Open)
      .op("OpenSlowly", &DemoCounter::OpenSlowly)
      .op("Survive", &DemoCounter::Survive)
      .staticField("instance", &Statics::instance)
      .staticField("totalAdds", &Statics::totalAdds)
      .staticOp("ResetTotals", &DemoCounter::ResetTotals)
      .staticOp("SetTotal", &DemoCounter::SetTotal);
}

void DemoCounter::Add(int amount) {
  count += amount;
  // The shared total grows by the same amount, so it sums the Add calls of all counters, whereas
  // count belongs to this one.
  world().statics<Statics>().totalAdds += amount;
}

void DemoCounter::Configure(int amount, float newProgress, bool isLoud, std::string text,
                            DemoMode newMode, engine::Ref<engine::SceneObject> newTarget) {
  // Replaces the count without touching totalAdds, so the two need not agree afterwards.
  count = amount;
  progress = newProgress;
  loud = isLoud;
  message = std::move(text);
  mode = newMode;
  target = newTarget;
}

void DemoCounter::Countdown(int steps) {
  startSequence(countdown(steps));
}

// Counts down on game time (it halts while the time scale is 0), then waits one real second.
engine::Sequence DemoCounter::countdown(int steps) {
  mode = DemoMode::Counting;
  // With 3 steps the notes read 3..., 2... and 1..., half a game second apart, and Go! follows one
  // real second after the last half-second wait. With 0 or fewer steps the loop is skipped and
  // only the real second passes.
  for (int left = steps; left > 0; --left) {
    note(fmt::format("{}...", left));
    co_await engine::waitGameSeconds(0.5);
  }
  co_await engine::waitRealSeconds(1.0);
  mode = DemoMode::Done;
  note("Go!");
}

void DemoCounter::Stamp() {
  stamp = engine::formatDateTime(world().clock().universalTime());
}

void DemoCounter::Save() {
  // Only count and message are stored. The keys must match those in Load, or the saved values are
  // not found.
  world().store().setInt("DemoCount", count);
  world().store().setString("DemoMessage", message);
}

void DemoCounter::Load() {
  // A missing key yields the default, so loading before anything was saved sets count to 0 instead
  // of keeping its current value.
  count = world().store().getInt("DemoCount", 0);
  message = world().store().getString("DemoMessage", "");
}

void DemoCounter::PlaySound() {
  // The source is looked up on each call; an object without one stays silent.
  if (auto* source = find<engine::AudioSource>()) source->PlayOneShot(sound);
}

void DemoCounter::SpawnSpark() {
  if (!spark) return;
  // The spark appears at the target if there is one, otherwise at this object.
  const glm::vec3 at = target ? target->position() : sceneObject().position();
  // glm takes w first here, so this is the identity rotation: the spark is not turned to match the
  // target or this object.
  world().instantiate(*spark, at, glm::quat(1, 0, 0, 0));
}

void DemoCounter::Open(std::string scene) {
  world().scenes().load(scene);
}

void DemoCounter::OpenSlowly(std::string scene) {
  world().scenes().loadAsync(scene);
}

void DemoCounter::wake() {
  // Held by reference, since the assignment below must reach the shared statics and not a local
  // copy. The first counter to wake claims the slot, and later ones leave it alone.
  auto& first = world().statics<Statics>().instance;
  if (!first) first = this;
}

void DemoCounter::start() {
  started = true;
  note(fmt::format("{} started", sceneObject().name()));
}

void DemoCounter::update() {
  // Rewritten every frame, so a change to count shows up whichever operation made it.
  if (label) label->text = fmt::format("Count: {}", count);
  const bool held = world().input().backKeyHeld();
  // Counts only the change from released to held: a key held for three frames adds 1, and it must
  // be released before it can add another.
  if (held && !backHeld_) {
    ++backPresses;
    note(sceneObject().name() + ": back pressed");
  }
  // Stored after the comparison; storing it earlier would make every press look like one already
  // held.
  backHeld_ = held;
}

void DemoCounter::onTriggerEnter(engine::SceneObject& other) {
  // Trigger entries count here and solid collisions in their own counter, so the two kinds can be
  // told apart.
  ++contacts;
  note(fmt::format("{} touched {}", sceneObject().name(), other.name()));
}

void DemoCounter::onCollisionEnter(engine::SceneObject& other) {
  ++collisions;
  note(fmt::format("{} hit {}", sceneObject().name(), other.name()));
}

void DemoCounter::note(const std::string& text) {
  // message keeps only the latest note while the log receives each one. Save therefore stores
  // whichever text was written last, be it a note or one set by Configure.
  message = text;
  world().log().info(text);
}

}  // namespace demo
