#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/playback.h"
#include "engine/core/component.h"
#include "engine/reflect/reflect.h"

namespace engine {

// A layer of an animator as it stands, for readers that walk it field by field.
struct AnimatorLayerState {
  MECHSHIFT_TYPE(AnimatorLayerState);
  float weight = 0.0f;
  std::string state;
};

// Plays a controller (content/animation/NAME.json) on its object: states with a length,
// transitions on bool and trigger parameters and on exit time, and events that call an
// operation by name on the object's components when a state's time passes them.
//
// The controller is loaded and in its default states from the object's wake on; readers
// and setters called before that (by a sibling's wake) load it first. The Animation world
// service advances it each frame on game time while it is active and enabled. Unknown
// names are logged as errors and ignored.
class Animator final : public Component {
  MECHSHIFT_TYPE(Animator);

 public:
  // A parameter named once, for code that sets it every frame: its name is looked up the
  // first time and again only on another controller (or as another kind).
  class Parameter {
   public:
    explicit Parameter(std::string name) : name_(std::move(name)) {}

   private:
    friend class Animator;
    std::string name_;
    const AnimationController* controller_ = nullptr;  // what index_ was found in
    ParameterKind kind_ = ParameterKind::Bool;
    int index_ = -1;
  };

  // The controller's name; another name switches to that controller in its default states.
  std::string controller;

  void setBool(const std::string& name, bool value);
  [[nodiscard]] bool getBool(const std::string& name) const;
  void setBool(Parameter& parameter, bool value);
  // A trigger stays set until a transition takes it or resetTrigger clears it.
  void setTrigger(const std::string& name);
  void setTrigger(Parameter& parameter);
  void resetTrigger(const std::string& name);
  // How many times setTrigger set it since the controller was loaded.
  [[nodiscard]] int triggerCount(const std::string& name) const;
  // Jumps to the state at time 0; it plays from the next advance.
  void play(const std::string& state, int layer = 0);

  [[nodiscard]] int layerCount() const;
  // A layer of weight 0 runs its states but calls none of their events.
  void setLayerWeight(int layer, float weight);
  [[nodiscard]] float layerWeight(int layer = 0) const;
  [[nodiscard]] std::string currentStateName(int layer = 0) const;
  [[nodiscard]] float currentClipLength(int layer = 0) const;
  [[nodiscard]] float normalizedTime(int layer = 0) const;

  // For checks, by name: a parameter's value (a trigger's: whether it is set), and how many
  // times a trigger was set; none for a name the controller lacks.
  [[nodiscard]] std::optional<Value> parameterValue(std::string_view name) const;
  [[nodiscard]] std::optional<Value> triggerTimes(std::string_view name) const;
  [[nodiscard]] std::vector<std::string> parameterNames() const;
  [[nodiscard]] std::vector<std::string> triggerNames() const;
  [[nodiscard]] std::vector<AnimatorLayerState> layers() const;

  // One frame of dt game seconds: transitions, time, then the events passed. Called by
  // the Animation service; an event's operation must not call it.
  void advance(float dt);

 protected:
  void wake() override;
  void onEnable() override;
  void onDisable() override;

 private:
  // The playback of the current controller, loaded on first use; null without one.
  Playback* playback() const;
  // Like playback, logging when there is no controller to act on.
  Playback* required() const;
  void load() const;
  int parameter(const std::string& name, ParameterKind kind) const;
  int parameter(Parameter& named, ParameterKind kind) const;
  // The parameter's index without logging; -1 when it is missing or of another kind.
  int findParameter(std::string_view name, std::optional<ParameterKind> kind) const;
  LayerPlayer* layerAt(int layer) const;
  void callEvent(const AnimationEvent& event);
  void error(const std::string& what) const;
  void playBase(const std::string& state) { play(state); }
  [[nodiscard]] std::string baseState() const { return currentStateName(); }
  [[nodiscard]] float baseNormalizedTime() const { return normalizedTime(); }

  // Loading is lazy, so readers that are const may load too.
  mutable std::unique_ptr<Playback> playback_;
  mutable std::string loadedName_;  // what playback_ (or the failure) is for
  mutable uint64_t loads_ = 0;
  std::vector<Playback::PassedEvent> passed_;  // reused from frame to frame
};

}  // namespace engine
