// The sound manager: voice lines once per cycle in random order, and silencing every sound
// of the scene with exactly those brought back.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_mixer.h"
#include "engine/scene/assets.h"
#include "shared/audio_handler.h"
#include "tests/gameplay/gameplay_world.h"

namespace shared {
namespace {

using engine::AudioSource;
using engine::SceneObject;
using engine::World;

// The object's name matters: linesPlayed() finds the voice source by its path, /Voices.
AudioSource& sourceOn(World& world, const char* name) {
  return world.createObject(name).add<AudioSource>();
}

// A sound manager with a voice source, in a world of its own.
struct SoundScene {
  explicit SoundScene(uint64_t seed = 0) : world(gameplay::gameplayContent(seed)) {}
  // Declared before the two references below, which are made from it.
  World world;
  AudioHandler& sounds = world.createObject("Sounds").add<AudioHandler>();
  AudioSource& voices = sourceOn(world, "Voices");

  void giveLines(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      sounds.enemyVos.emplace_back(&world.assets().get<engine::AudioClip>(name));
    }
    sounds.voSource = &voices;
  }
  // The clips the voice source played, in order.
  std::vector<std::string> linesPlayed() const {
    std::vector<std::string> out;
    for (const auto& play : world.service<engine::AudioMixer>().plays()) {
      if (play.sourcePath == "/Voices") out.push_back(play.clip);
    }
    return out;
  }
};

// The fixture is a scene with the default seed; the test of the random order builds its own scenes
// instead, one for each seed.
struct SoundsTest : testing::Test, SoundScene {};

TEST_F(SoundsTest, EveryLinePlaysOncePerCycleAndTheNextCycleStartsAfresh) {
  giveLines({"lineA", "lineB", "lineC"});
  // Twelve plays of three lines make four cycles; cycle 2, for one, covers plays 6 to 8, and three
  // different names there mean no line came twice.
  for (int death = 0; death < 12; ++death) sounds.PlayVO();
  const std::vector<std::string> played = linesPlayed();
  ASSERT_EQ(played.size(), 12u);
  for (size_t cycle = 0; cycle < 4; ++cycle) {
    const std::set<std::string> heard(played.begin() + 3 * cycle, played.begin() + 3 * cycle + 3);
    EXPECT_EQ(heard.size(), 3u) << "cycle " << cycle;
  }
  EXPECT_EQ(sounds.lastPlayed.size(), 3u);  // emptied by the next draw
  // The thirteenth play finds all three lines used, clears the list and then records its own,
  // which leaves one.
  sounds.PlayVO();
  EXPECT_EQ(sounds.lastPlayed.size(), 1u);
}

TEST_F(SoundsTest, AVoiceLinePlaysUnmutedOverTheOneStillPlaying) {
  giveLines({"lineA", "lineB"});
  // Muted beforehand, so the audible plays show that PlayVO lifts the mute; no time passes between
  // the two calls, so the second does not wait for the first.
  voices.mute = true;
  sounds.PlayVO();
  sounds.PlayVO();
  const auto& plays = world.service<engine::AudioMixer>().plays();
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_TRUE(plays[0].audible);
  EXPECT_TRUE(plays[1].audible);
  EXPECT_FALSE(voices.mute);
}

TEST_F(SoundsTest, OneLinePlaysOnEveryDeathAndNoLinesPlayNothing) {
  giveLines({"lineB"});
  for (int death = 0; death < 4; ++death) sounds.PlayVO();
  EXPECT_EQ(linesPlayed(), std::vector<std::string>(4, "lineB"));

  sounds.enemyVos.clear();
  sounds.lastPlayed.clear();
  // With no lines to draw from, the call leaves the play list at the four from before and records
  // nothing.
  sounds.PlayVO();
  EXPECT_EQ(linesPlayed().size(), 4u);
  EXPECT_TRUE(sounds.lastPlayed.empty());
}

TEST(SoundsOrder, TheCycleOrderIsRandomAndASeedReplaysIt) {
  auto firstCycle = [](uint64_t seed) {
    SoundScene scene(seed);
    scene.giveLines({"lineA", "lineB", "lineC"});
    for (int death = 0; death < 3; ++death) scene.sounds.PlayVO();
    return scene.linesPlayed();
  };
  std::set<std::vector<std::string>> orders;
  for (uint64_t seed = 0; seed < 12; ++seed) orders.insert(firstCycle(seed));
  EXPECT_GT(orders.size(), 1u);
  EXPECT_EQ(firstCycle(5), firstCycle(5));
}

TEST_F(SoundsTest, StopSoundsMutesTheActiveSourcesAndResumeUnmutesExactlyThose) {
  AudioSource& music = sourceOn(world, "Music");
  music.clip = &world.assets().get<engine::AudioClip>("music");
  music.loop = true;
  music.Play();
  AudioSource& hidden = sourceOn(world, "Hidden");
  hidden.sceneObject().setActive(false);
  AudioSource& gone = sourceOn(world, "Gone");

  sounds.StopSounds();
  EXPECT_TRUE(music.mute);
  EXPECT_TRUE(music.isPlaying());  // muted, not stopped
  EXPECT_TRUE(voices.mute);
  EXPECT_FALSE(hidden.mute);
  // The voices, the music and the source on Gone; the one on the inactive object is left out.
  EXPECT_EQ(sounds.muteSources.size(), 3u);

  // Muted after StopSounds and so not in its list: ResumeSounds must not touch it.
  AudioSource& later = sourceOn(world, "Later");
  later.mute = true;
  // One listed source disappears in between, and ResumeSounds still has to get through to the
  // others.
  world.destroy(gone.sceneObject());
  sounds.ResumeSounds();
  EXPECT_FALSE(music.mute);
  EXPECT_FALSE(voices.mute);
  EXPECT_TRUE(later.mute);
}

TEST_F(SoundsTest, ClicksUnmuteTheirSourceAndJinglesPlayAtHalfVolume) {
  AudioSource& clicks = sourceOn(world, "Clicks");
  AudioSource& jingles = sourceOn(world, "Jingles");
  sounds.clickSource = &clicks;
  sounds.otherSource = &jingles;
  sounds.normalClick = &world.assets().get<engine::AudioClip>("click");
  sounds.winClip = &world.assets().get<engine::AudioClip>("music");
  sounds.clickVol = 0.3f;
  // Mutes all three sources first, so that each sound is seen to unmute only the source it plays
  // on; the voices stay silent.
  sounds.StopSounds();
  sounds.NormalClick();
  sounds.PlayWinSound();
  EXPECT_FALSE(clicks.mute);
  EXPECT_FLOAT_EQ(clicks.volume(), 0.3f);
  EXPECT_FALSE(jingles.mute);
  EXPECT_FLOAT_EQ(jingles.volume(), 0.5f);
  EXPECT_EQ(jingles.clip, sounds.winClip);
  EXPECT_TRUE(jingles.isPlaying());
  EXPECT_TRUE(voices.mute);
}

TEST_F(SoundsTest, ASecondSoundManagerDestroysItsOwnObjectWhenItWakes) {
  SceneObject& second = world.createObject("Second");
  // No frame is stepped: the second manager wakes as it is added, finds the fixture's one already
  // registered and gives way.
  second.add<AudioHandler>();
  EXPECT_TRUE(second.isDestroyed());
  EXPECT_EQ(world.instance<AudioHandler>(), &sounds);
}

}  // namespace
}  // namespace shared
