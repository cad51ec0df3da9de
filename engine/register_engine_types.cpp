/*
 * Fills a TypeRegistry with the engine's types, so that they can be found by name. Widgets, looks,
 * audio, tweens and scenes are added directly; physics, navigation, animation and cameras go
 * through their own functions on the same registry. Bases need no line of their own, because add()
 * walks up to them.
 */
#include "engine/animation/register_animation.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/camera/register_camera.h"
#include "engine/navigation/register_navigation.h"
#include "engine/physics/register_physics.h"
#include "engine/reflect/registry.h"
#include "engine/render/visual.h"
#include "engine/render/widget_layout.h"
#include "engine/scene/scene_loader.h"
#include "engine/tween/tween_animation.h"
#include "engine/widgets/button.h"
#include "engine/widgets/fill_image.h"
#include "engine/widgets/panel_switch.h"
#include "engine/widgets/panels.h"
#include "engine/widgets/particle_effect.h"
#include "engine/widgets/renderer.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"

namespace engine {

void registerEngineTypes(TypeRegistry& r) {
  // Widgets
  r.add<TextLabel>();
  r.add<FillImage>();
  r.add<Picture>();
  r.add<Slider>();
  r.add<Button>();
  r.add<GroupFader>();
  r.add<Canvas>();
  r.add<PanelSwitch>();
  r.add<Renderer>();
  r.add<Material>();
  r.add<ParticleEffect>();
  r.add<WidgetLayout>();
  // Looks
  r.add<Visual>();
  // Audio
  r.add<AudioClip>();
  r.add<AudioSource>();
  // Tweens
  r.add<TweenAnimation>();
  // Scenes
  r.add<SceneLoader>();
  // A base shared with types added earlier is stored under the same name again, so it keeps a
  // single entry.
  registerPhysicsTypes(r);
  registerNavigationTypes(r);
  registerAnimationTypes(r);
  registerCameraTypes(r);
}

}  // namespace engine
