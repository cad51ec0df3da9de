/*
 * Binds a component to the playback of a named controller and turns passed animation events into
 * operation calls on its object. Lookups go through playback(), which loads the controller when
 * its name has changed, so a caller may come before wake. Setters and layer queries use
 * parameter() and layerAt(), which log what they cannot find; the reads for checks use
 * findParameter() and stay quiet about a missing name. advance() steps the playback before it
 * calls events, as their operations may change the running animator.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <span>

#include "engine/animation/animation.h"
#include "engine/animation/controller_library.h"
#include "engine/core/world.h"
#include "engine/scene/content_error.h"

namespace engine {

void AnimatorLayerState::reflect(Reflect<AnimatorLayerState>& r) {
  r.field("weight", &AnimatorLayerState::weight).field("state", &AnimatorLayerState::state);
}

// The casts pick one overload by its signature. A member function pointer carries no default
// arguments, so Play and the two properties use wrappers that supply layer 0, while PlayOnLayer
// and CurrentState take the layer from the caller.
void Animator::reflect(Reflect<Animator>& r) {
  using ByName = void (Animator::*)(const std::string&);
  using BoolByName = void (Animator::*)(const std::string&, bool);
  r.field("controller", &Animator::controller)
      .op("SetBool", static_cast<BoolByName>(&Animator::setBool))
      .op("GetBool", &Animator::getBool)
      .op("SetTrigger", static_cast<ByName>(&Animator::setTrigger))
      .op("ResetTrigger", &Animator::resetTrigger)
      .op("TriggerCount", &Animator::triggerCount)
      .op("Play", &Animator::playBase)
      .op("PlayOnLayer", &Animator::play)
      .op("SetLayerWeight", &Animator::setLayerWeight)
      .op("LayerWeight", &Animator::layerWeight)
      .op("CurrentState", &Animator::currentStateName)
      .op("CurrentClipLength", &Animator::currentClipLength)
      .op("NormalizedTime", &Animator::normalizedTime)
      .property("state", &Animator::baseState)
      .property("normalizedTime", &Animator::baseNormalizedTime)
      .keyed("parameters", &Animator::parameterValue, &Animator::parameterNames)
      .keyed("triggers", &Animator::triggerTimes, &Animator::triggerNames)
      .view("layers", &Animator::layers);
}

// --- parameters

void Animator::setBool(const std::string& name, bool value) {
  // parameter() has gone through playback(), so playback_ is not null whenever the index is 0 or
  // above; the other setters and getters here lean on the same order.
  const int p = parameter(name, ParameterKind::Bool);
  if (p >= 0) playback_->setValue(p, value);
}

bool Animator::getBool(const std::string& name) const {
  const int p = parameter(name, ParameterKind::Bool);
  return p >= 0 && playback_->value(p);
}

void Animator::setBool(Parameter& parameter, bool value) {
  // The argument hides the member function of the same name, hence this->.
  const int p = this->parameter(parameter, ParameterKind::Bool);
  if (p >= 0) playback_->setValue(p, value);
}

void Animator::setTrigger(const std::string& name) {
  const int p = parameter(name, ParameterKind::Trigger);
  if (p >= 0) playback_->setTrigger(p);
}

void Animator::setTrigger(Parameter& parameter) {
  const int p = this->parameter(parameter, ParameterKind::Trigger);
  if (p >= 0) playback_->setTrigger(p);
}

void Animator::resetTrigger(const std::string& name) {
  const int p = parameter(name, ParameterKind::Trigger);
  if (p >= 0) playback_->setValue(p, false);
}

int Animator::triggerCount(const std::string& name) const {
  const int p = parameter(name, ParameterKind::Trigger);
  return p >= 0 ? playback_->triggerCount(p) : 0;
}

// --- what checks read

std::optional<Value> Animator::parameterValue(std::string_view name) const {
  const int p = findParameter(name, std::nullopt);
  if (p < 0) return std::nullopt;
  return Value::of(playback_->value(p));
}

std::optional<Value> Animator::triggerTimes(std::string_view name) const {
  const int p = findParameter(name, ParameterKind::Trigger);
  if (p < 0) return std::nullopt;
  return Value::of(playback_->triggerCount(p));
}

std::vector<std::string> Animator::parameterNames() const {
  std::vector<std::string> names;
  if (const Playback* p = playback()) {
    for (const AnimationParameter& parameter : p->controller().parameters) {
      names.push_back(parameter.name);
    }
  }
  return names;
}

std::vector<std::string> Animator::triggerNames() const {
  std::vector<std::string> names;
  for (const std::string& name : parameterNames()) {
    if (findParameter(name, ParameterKind::Trigger) >= 0) names.push_back(name);
  }
  return names;
}

std::vector<AnimatorLayerState> Animator::layers() const {
  std::vector<AnimatorLayerState> out;
  if (Playback* p = playback()) {
    for (size_t i = 0; i < p->layerCount(); ++i) {
      out.push_back({p->layer(i).weight(), p->layer(i).state().name});
    }
  }
  return out;
}

int Animator::findParameter(std::string_view name, std::optional<ParameterKind> kind) const {
  const Playback* p = playback();
  if (p == nullptr) return -1;
  const int index = p->controller().findParameter(name);
  // The sign is tested first, so -1 never becomes a subscript. Without a kind any parameter
  // matches; asking for a trigger gives -1 for a bool of that name.
  if (index < 0 || (kind && p->controller().parameters[size_t(index)].kind != *kind)) return -1;
  return index;
}

// --- layers

void Animator::play(const std::string& state, int layer) {
  LayerPlayer* player = layerAt(layer);
  if (player == nullptr) return;
  const int index = player->layer().findState(state);
  if (index < 0) {
    error("no state \"" + state + "\" in layer " + player->layer().name + " of controller \"" +
          controller + "\"");
    return;
  }
  player->enter(index);
}

int Animator::layerCount() const {
  const Playback* p = playback();
  return p ? static_cast<int>(p->layerCount()) : 0;
}

void Animator::setLayerWeight(int layer, float weight) {
  if (LayerPlayer* player = layerAt(layer)) player->setWeight(std::clamp(weight, 0.0f, 1.0f));
}

float Animator::layerWeight(int layer) const {
  const LayerPlayer* player = layerAt(layer);
  return player ? player->weight() : 0.0f;
}

std::string Animator::currentStateName(int layer) const {
  const LayerPlayer* player = layerAt(layer);
  return player ? player->state().name : std::string();
}

float Animator::currentClipLength(int layer) const {
  const LayerPlayer* player = layerAt(layer);
  return player ? static_cast<float>(player->state().length) : 0.0f;
}

float Animator::normalizedTime(int layer) const {
  const LayerPlayer* player = layerAt(layer);
  return player ? static_cast<float>(player->normalizedTime()) : 0.0f;
}

// --- the frame

void Animator::advance(float dt) {
  Playback* p = playback();
  if (p == nullptr) return;
  p->step(dt, passed_);
  // Taken after playback(), which may itself load. A load destroys the Playback that p points to,
  // so a changed count must end the loop before p is used again.
  const uint64_t loads = loads_;
  for (const Playback::PassedEvent& passed : passed_) {
    // An event's operation may stop the animator, switch its controller or change states.
    if (loads_ != loads || !isActiveAndEnabled()) return;
    if (p->stillPlaying(passed)) callEvent(*passed.event);
  }
}

// Offers the event to the object's components in order; those with a non-static operation of that
// name are called, not just the first. A ReflectError is logged and the next component still gets
// its turn.
void Animator::callEvent(const AnimationEvent& event) {
  const auto args =
      event.argument ? std::span<const Value>(&*event.argument, 1) : std::span<const Value>();
  const auto& components = sceneObject().components();
  bool received = false;
  // By index and up to the count at the start: an operation may add components.
  for (size_t i = 0, n = components.size(); i < n && i < components.size(); ++i) {
    Component& c = *components[i];
    // Components without type information cannot be searched, and destroyed ones may still sit in
    // the list, so both count as lacking the operation.
    const OpInfo* op = c.typeInfo() && !c.isDestroyed() ? c.typeInfo()->findOp(event.op) : nullptr;
    if (op == nullptr || op->isStatic) continue;
    // Set before the call, so an operation that throws is reported once, not also as missing.
    received = true;
    try {
      callOperation(world(), *op, &c, args);
    } catch (const ReflectError& e) {
      error("animation event " + event.op + " on " + c.typeInfo()->name + ": " + e.what());
    }
  }
  if (!received) error("no component has the operation " + event.op + " of an animation event");
}

// --- hooks

void Animator::wake() {
  // Loads now, so a bad controller is logged at wake and not at its first use.
  playback();
}

void Animator::onEnable() {
  // Without the service nothing is lost: its constructor collects the animators that are enabled
  // by then.
  if (Animation* animation = world().findService<Animation>()) animation->add(*this);
}

void Animator::onDisable() {
  if (Animation* animation = world().findService<Animation>()) animation->remove(*this);
}

// --- loading and lookups

Playback* Animator::playback() const {
  // The name on record is compared even when its load failed, so a bad controller is tried and
  // logged once, not each frame. Assigning controller has no effect until a lookup comes through
  // here.
  if (loads_ == 0 || loadedName_ != controller) load();
  return playback_.get();
}

void Animator::load() const {
  ++loads_;
  loadedName_ = controller;
  // The old playback goes first, with its parameter values: a failed switch leaves no controller,
  // not the previous one.
  playback_.reset();
  if (controller.empty()) return;
  try {
    playback_ =
        std::make_unique<Playback>(ControllerLibrary::of(world()).load(world(), controller));
  } catch (const ContentError& e) {
    error(e.what());
  }
}

Playback* Animator::required() const {
  Playback* p = playback();
  // A controller that failed to load was logged then; an empty name is logged here.
  if (p == nullptr && controller.empty()) error("no controller is set");
  return p;
}

// A parameter of the wrong kind is treated like a missing one: setTrigger on a bool named Run logs
// that there is no trigger Run, and the -1 makes the caller do nothing.
int Animator::parameter(const std::string& name, ParameterKind kind) const {
  const Playback* p = required();
  if (p == nullptr) return -1;
  const int index = p->controller().findParameter(name);
  if (index >= 0 && p->controller().parameters[size_t(index)].kind == kind) return index;
  error(std::string("no ") + (kind == ParameterKind::Bool ? "bool" : "trigger") + " parameter \"" +
        name + "\" in controller \"" + controller + "\"");
  return -1;
}

// A name that was not found is looked up (and logged) again, as a call by name would be.
int Animator::parameter(Parameter& named, ParameterKind kind) const {
  const Playback* p = playback();
  if (p == nullptr) return parameter(named.name_, kind);
  // The controller's address stands for its identity, as animators naming the same one share it. A
  // Parameter used with another kind or controller misses here and is looked up again.
  if (named.controller_ == &p->controller() && named.kind_ == kind && named.index_ >= 0) {
    return named.index_;
  }
  named.controller_ = &p->controller();
  named.kind_ = kind;
  named.index_ = parameter(named.name_, kind);
  return named.index_;
}

LayerPlayer* Animator::layerAt(int layer) const {
  Playback* p = required();
  if (p == nullptr) return nullptr;
  // The negative case is tested before the cast, which would turn -1 into a huge number. With two
  // layers, 0 and 1 pass and 2 is logged.
  if (layer >= 0 && static_cast<size_t>(layer) < p->layerCount()) return &p->layer(size_t(layer));
  error("no layer " + std::to_string(layer) + " in controller \"" + controller + "\" (it has " +
        std::to_string(p->layerCount()) + ")");
  return nullptr;
}

void Animator::error(const std::string& what) const {
  world().log().engineError("Animator on " + sceneObject().path() + ": " + what);
}

}  // namespace engine
