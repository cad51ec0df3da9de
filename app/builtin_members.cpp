/*
 * Gives scripts access by name to the state of objects and of the engine, through two constant
 * tables. Each row pairs a name with a getter and, where writing is allowed, a setter. Getters
 * read the live state at each call and wrap it as a script value; setters first convert the script
 * value to the member's C++ type through the reflection layer. Lookups and name lists go over the
 * same tables, so a new row can at once be found and is listed.
 */
#include "app/builtin_members.h"

#include <algorithm>

#include "app/script_error.h"
#include "engine/audio/audio_mixer.h"
#include "engine/scene/scene_manager.h"
#include "engine/text/format.h"

namespace mechshift {

using engine::SceneObject;
using engine::Value;
using engine::World;

namespace {

// A script value as a value of the member's own type; throws ReflectError.
template <class T>
T as(World& world, const Value& v) {
  // The conversion runs before the engine's setter is called, so a value that doesn't fit throws
  // and leaves the member as it was.
  T out{};
  engine::assignValue(world, engine::typeOf<T>(), &out, v);
  return out;
}

// Script values hold whole numbers as signed 64-bit integers, hence the cast from an unsigned
// size.
Value count(size_t n) {
  return Value::of(static_cast<int64_t>(n));
}

// `active` reads activeInHierarchy and `activeSelf` reads activeSelf, yet both write through
// setActive, so `active` need not read back what was just written. `rotation` is given as three
// Euler angles, and `scale` is the local scale although its name doesn't say so, while `position`
// and `localPosition` are separate rows. A null setter, as for `childCount`, marks a read-only
// member.
const ObjectMember kObjectMembers[] = {
    {"active", [](SceneObject& o) { return Value::of(o.activeInHierarchy()); },
     [](SceneObject& o, const Value& v) { o.setActive(as<bool>(o.world(), v)); }},
    {"activeSelf", [](SceneObject& o) { return Value::of(o.activeSelf()); },
     [](SceneObject& o, const Value& v) { o.setActive(as<bool>(o.world(), v)); }},
    {"name", [](SceneObject& o) { return Value::of(o.name()); },
     [](SceneObject& o, const Value& v) { o.setName(as<std::string>(o.world(), v)); }},
    {"tag", [](SceneObject& o) { return Value::of(o.tag()); },
     [](SceneObject& o, const Value& v) { o.setTag(as<std::string>(o.world(), v)); }},
    {"layer", [](SceneObject& o) { return Value::of(o.layer()); },
     [](SceneObject& o, const Value& v) { o.setLayer(as<int>(o.world(), v)); }},
    {"childCount", [](SceneObject& o) { return count(o.childCount()); }, nullptr},
    {"position", [](SceneObject& o) { return Value::of(o.position()); },
     [](SceneObject& o, const Value& v) { o.setPosition(as<glm::vec3>(o.world(), v)); }},
    {"rotation", [](SceneObject& o) { return Value::of(o.eulerAngles()); },
     [](SceneObject& o, const Value& v) { o.setEulerAngles(as<glm::vec3>(o.world(), v)); }},
    {"localPosition", [](SceneObject& o) { return Value::of(o.localPosition()); },
     [](SceneObject& o, const Value& v) { o.setLocalPosition(as<glm::vec3>(o.world(), v)); }},
    {"scale", [](SceneObject& o) { return Value::of(o.localScale()); },
     [](SceneObject& o, const Value& v) { o.setLocalScale(as<glm::vec3>(o.world(), v)); }},
};

engine::AudioMixer& mixer(World& world) {
  auto* mixer = world.findService<engine::AudioMixer>();
  // The message names listenerVolume because only that row comes through here; another row using
  // the mixer would need a text of its own.
  if (mixer == nullptr) throw ScriptError("engine.listenerVolume: this world has no audio mixer");
  return *mixer;
}

Value activeSceneName(World& world) {
  const engine::Scene* scene = world.scenes().activeScene();
  // Without an active scene the script gets none, not an error, so a check can still compare it.
  return scene ? Value::of(scene->name()) : Value::none();
}

// -1 for a scene loaded from a file outside the build list.
Value activeBuildIndex(World& world) {
  const engine::Scene* scene = world.scenes().activeScene();
  // None for no active scene stays distinct from the -1 of a scene outside the build list.
  return scene ? Value::of(scene->buildIndex()) : Value::none();
}

// Writable rows convert to the exact type their engine setter takes: float for the time scale and
// volume, int for the sleep timeout and frame rate. `clock` is formatted date text, unlike the
// `time` and `realTime` rows, which pass on the clock's own values. Rows ending in null can only
// be read.
const EngineMember kEngineMembers[] = {
    {"timeScale", [](World& w) { return Value::of(w.clock().timeScale()); },
     [](World& w, const Value& v) { w.clock().setTimeScale(as<float>(w, v)); }},
    {"listenerVolume", [](World& w) { return Value::of(mixer(w).listenerVolume()); },
     [](World& w, const Value& v) { mixer(w).setListenerVolume(as<float>(w, v)); }},
    {"sleepTimeout", [](World& w) { return Value::of(w.app().sleepTimeout()); },
     [](World& w, const Value& v) { w.app().setSleepTimeout(as<int>(w, v)); }},
    {"targetFrameRate", [](World& w) { return Value::of(w.app().targetFrameRate()); },
     [](World& w, const Value& v) { w.app().setTargetFrameRate(as<int>(w, v)); }},
    {"scene", activeSceneName, nullptr},
    {"buildIndex", activeBuildIndex, nullptr},
    {"loaded", [](World& w) { return Value::of(w.scenes().loadsNotified()); }, nullptr},
    {"frame", [](World& w) { return Value::of(static_cast<int64_t>(w.clock().frameCount())); },
     nullptr},
    {"time", [](World& w) { return Value::of(w.clock().time()); }, nullptr},
    {"realTime", [](World& w) { return Value::of(w.clock().realTime()); }, nullptr},
    {"quit", [](World& w) { return Value::of(w.app().quitRequested()); }, nullptr},
    {"clock", [](World& w) { return Value::of(engine::formatDateTime(w.clock().universalTime())); },
     nullptr},
    {"build", [](World& w) { return Value::of(w.scenes().buildName()); }, nullptr},
};

// Compares contents, not pointers, so a name must match exactly, case included. The first match
// wins, so names within a table have to be unique. The result points into a table that lives as
// long as the program, so callers may keep it.
template <class Member, size_t N>
const Member* findIn(const Member (&table)[N], std::string_view name) {
  auto it = std::find_if(std::begin(table), std::end(table),
                         [name](const Member& m) { return name == m.name; });
  return it == std::end(table) ? nullptr : it;
}

// Names come out in table order, unsorted.
template <class Member, size_t N>
std::vector<std::string> namesIn(const Member (&table)[N]) {
  std::vector<std::string> names;
  for (const Member& m : table) names.emplace_back(m.name);
  return names;
}

}  // namespace

std::vector<std::string> builtinObjectMemberNames() {
  return namesIn(kObjectMembers);
}

std::vector<std::string> engineMemberNames() {
  return namesIn(kEngineMembers);
}

const ObjectMember* findObjectMember(std::string_view name) {
  return findIn(kObjectMembers, name);
}

// Null means there is no such member; a member that is found may still have a null setter, which
// must be tested before writing.
const EngineMember* findEngineMember(std::string_view name) {
  return findIn(kEngineMembers, name);
}

}  // namespace mechshift
