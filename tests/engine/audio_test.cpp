/*
 * Makes audio sources play in a small world and checks the outcome through isPlaying, the mixer's
 * list of plays and the world's log. Play starts the source's own clip, PlayOneShot a clip passed
 * to it, and plays that are accepted appear in the world's AudioMixer service. Time moves when a
 * test steps the world, so the end of a clip falls on an exact step. The tests declare their clips
 * before the world, so that the clips are destroyed after the sources that point at them.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"

namespace engine {
namespace {

AudioClip makeClip(std::string name, float length) {
  AudioClip clip;
  clip.assetName = std::move(name);
  clip.length = length;
  return clip;
}

void steps(World& world, int frames) {
  for (int i = 0; i < frames; ++i) world.step();
}

TEST(AudioMixer, RecordsEachPlayWithWhetherItCouldBeHeard) {
  AudioClip jump = makeClip("Jump", 0.5f);
  World world;
  auto& mixer = world.service<AudioMixer>();
  auto& source = world.createObject("Speaker").add<AudioSource>();
  source.clip = &jump;
  const struct {
    bool mute;
    float volume, scale, listener;
    bool audible;
  } cases[] = {
      {false, 1, 1, 1, true},   {true, 1, 1, 1, false},  {false, 0, 1, 1, false},
      {false, 1, 0, 1, false},  {false, 1, 1, 0, false}, {false, 0.2f, 0.5f, 0.1f, true},
      {false, -1, 1, 1, false},  // volume is kept in 0..1
  };
  // Settings stay on the source and the mixer from one row to the next, so every row sets all of
  // them before it plays.
  for (const auto& c : cases) {
    source.mute = c.mute;
    source.setVolume(c.volume);
    mixer.setListenerVolume(c.listener);
    source.PlayOneShot(&jump, c.scale);
    EXPECT_EQ(mixer.plays().back().audible, c.audible)
        << c.mute << " " << c.volume << " " << c.scale << " " << c.listener;
  }
  EXPECT_EQ(mixer.countPlays("Jump"), std::size(cases));
  // Row 5 records 0.2 * 0.5 = 0.1: the listener volume of 0.1 bears on audibility but is not
  // multiplied into the recorded volume.
  EXPECT_FLOAT_EQ(mixer.plays()[5].volume, 0.1f);
}

TEST(AudioMixer, APlayNamesItsClipSourceAndMoment) {
  AudioClip coin = makeClip("Coin", 1);
  World world;
  auto& source = world.createObject("Speaker").add<AudioSource>();
  steps(world, 3);
  source.PlayOneShot(&coin);
  const AudioMixer::Play& play = world.service<AudioMixer>().plays().at(0);
  EXPECT_EQ(play.clip, "Coin");
  EXPECT_EQ(play.sourcePath, "/Speaker");
  // No step runs between the play and these checks, so the clock still shows the moment of the
  // play.
  EXPECT_EQ(play.frame, world.clock().frameCount());
  EXPECT_DOUBLE_EQ(play.time, world.clock().realTime());
}

TEST(AudioSource, PlaysForTheClipsLengthInRealTime) {
  AudioClip music = makeClip("Music", 0.5f);
  World world;
  auto& source = world.createObject("Speaker").add<AudioSource>();
  source.clip = &music;
  source.Play();
  world.clock().setTimeScale(0);  // a pause does not hold the clip
  // The 0.5 second clip lasts exactly 30 steps, 1/60 second each: it still plays after 29 and ends
  // with the next.
  steps(world, 29);
  EXPECT_TRUE(source.isPlaying());
  source.mute = true;  // silenced, still playing
  EXPECT_TRUE(source.isPlaying());
  steps(world, 1);
  EXPECT_FALSE(source.isPlaying());

  source.loop = true;
  source.Play();
  // 120 steps are 2 seconds, four lengths of the clip, so only looping can keep it playing.
  steps(world, 120);
  EXPECT_TRUE(typeOf<AudioSource>().findProperty("playing")->get(&source).boolean);
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
}

TEST(AudioSource, OneShotLeavesClipAndPlayingStateAlone) {
  AudioClip music = makeClip("Music", 1);
  AudioClip shot = makeClip("Shot", 5);
  World world;
  auto& source = world.createObject("Speaker").add<AudioSource>();
  source.clip = &music;
  source.PlayOneShot(&shot);
  EXPECT_FALSE(source.isPlaying());
  source.Play();
  steps(world, 30);
  source.PlayOneShot(&shot);
  EXPECT_EQ(source.clip.get(), &music);
  // 30 + 30 steps complete the 1 second clip. Had the 5 second shot restarted or replaced it, the
  // source would still be playing.
  steps(world, 30);
  EXPECT_FALSE(source.isPlaying());  // the one-shot did not restart the clip
  EXPECT_EQ(world.service<AudioMixer>().countPlays("Shot"), 2u);
}

TEST(AudioSource, ADisabledSourceOrOneOnAnInactiveObjectRefusesWithAWarning) {
  AudioClip bell = makeClip("Bell", 1);
  World world;
  auto& object = world.createObject("Speaker");
  auto& source = object.add<AudioSource>();
  source.clip = &bell;
  const struct {
    bool enabled, active;
    const char* warning;
  } cases[] = {
      {false, true, "/Speaker: cannot play \"Bell\": the audio source is disabled"},
      {true, false, "/Speaker: cannot play \"Bell\": the audio source is on an inactive object"},
  };
  for (const auto& c : cases) {
    source.setEnabled(c.enabled);
    object.setActive(c.active);
    source.Play();
    source.PlayOneShot(&bell);
    EXPECT_FALSE(source.isPlaying()) << c.warning;
    EXPECT_EQ(world.service<AudioMixer>().countPlays("Bell"), 0u) << c.warning;
    // One warning comes from Play and one from PlayOneShot; each row has its own text, so earlier
    // rows do not add to the count.
    EXPECT_EQ(world.log().count(c.warning), 2u);
    EXPECT_EQ(world.log().lines().back().level, Log::Level::Warning);
  }
  source.setEnabled(true);
  object.setActive(true);
  source.Play();
  EXPECT_TRUE(source.isPlaying());
}

TEST(AudioSource, PlayOnWakePlaysEachTimeItEnables) {
  AudioClip hum = makeClip("Hum", 1);
  World world;
  auto& object = world.createObject("Speaker");
  // The object is inactive while the source is set up, so the source first enables with its clip
  // and playOnWake already in place.
  object.setActive(false);
  auto& source = object.add<AudioSource>();
  source.clip = &hum;
  source.playOnWake = true;
  object.setActive(true);
  EXPECT_TRUE(source.isPlaying());
  object.setActive(false);
  object.setActive(true);
  EXPECT_EQ(world.service<AudioMixer>().countPlays("Hum"), 2u);
}

}  // namespace
}  // namespace engine
