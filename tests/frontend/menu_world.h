#pragma once

// A world for the front end's panels: every module of the game, a small content folder of
// its own (scenes to load, the menu clips), the ad service and the menu's sound player.
#include <string>

#include "ads/ads_plugin_script.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/assets.h"
#include "shared/audio_script.h"
#include "tests/rewards/game_world.h"

namespace gametest {

inline engine::WorldConfig menuConfig() {
  engine::WorldConfig config = gameConfig();
  config.contentDir = MECHSHIFT_TEST_DIR "/frontend/content";
  return config;
}

struct MenuWorld {
  engine::World world{menuConfig()};
  ads::AdsPluginScript& ads = addTo<ads::AdsPluginScript>(world, "Ads");
  engine::SceneObject& soundPlayer = world.createObject("Sounds");

  MenuWorld() {
    soundPlayer.add<engine::AudioSource>();
    auto& sounds = soundPlayer.add<shared::AudioScript>();
    auto& clips = world.assets();
    sounds.clickClip = &clips.get<engine::AudioClip>("click");
    sounds.playClip = &clips.get<engine::AudioClip>("play");
    sounds.settingsClickClip = &clips.get<engine::AudioClip>("arrow");
    sounds.starClip = &clips.get<engine::AudioClip>("star");
  }

  [[nodiscard]] size_t plays(const std::string& clip) const {
    return world.service<engine::AudioMixer>().countPlays(clip);
  }
  engine::SceneObject& panel(const char* name, bool active = true,
                             engine::SceneObject* parent = nullptr) {
    engine::SceneObject& object = world.createObject(name, parent);
    object.setActive(active);
    return object;
  }
};

}  // namespace gametest
