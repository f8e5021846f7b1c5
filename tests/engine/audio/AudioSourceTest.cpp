/*
 * Tests playback through AudioSource on the null back end, where position follows the stepped
 * clock and no device is needed. The fixture's world advances 0.1 s per frame, so every expected
 * position is frames * 0.1 * pitch. The tests set a clip, play it, step the world and read Time
 * and IsPlaying, covering the clip's end, looping, seeking, disabling, application pause and
 * destruction.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Time.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace {

using Engine::AudioClip;
using Engine::AudioSource;

// A low sample rate keeps the clips small: 0.25 s at the default rate is 250 samples. The content
// does not matter, since only positions are checked.
std::shared_ptr<AudioClip> Silence(float seconds, int rate = 1000) {
  return AudioClip::Create("silence", 1, rate,
                           std::vector<std::int16_t>(static_cast<size_t>(seconds * static_cast<float>(rate)), 0));
}

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() : world(0.1) {
    Engine::AudioSystem::SetBackendKind(Engine::AudioBackendKind::Null);
    source = &world->CreateGameObject("Speaker").AddComponent<AudioSource>();
  }
  ::Test::TestWorld world;
  // Points into an object owned by the world, so it is invalid once that object is destroyed.
  AudioSource* source;
};

TEST_F(AudioSourceTest, HeadlessWorldsUseTheNullBackEnd) {
  EXPECT_STREQ(world->GetSystem<Engine::AudioSystem>().Backend().Name(), "Null");
}

TEST_F(AudioSourceTest, NonLoopingClipAdvancesWithGameTimeAndStopsAtItsEnd) {
  source->SetClip(Silence(1.0f));
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_FLOAT_EQ(source->Time(), 0.0f);
  world.Step(4);
  EXPECT_NEAR(source->Time(), 0.4f, 1e-4);
  world.Step(5);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->Time(), 0.9f, 1e-4);
  // The tenth frame brings the position to 1.0 s, the clip's length; the source then stops and its
  // time returns to zero instead of staying at the end.
  world.Step(1);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_FLOAT_EQ(source->Time(), 0.0f);
  source->Play();  // from the start again
  world.Step(2);
  EXPECT_NEAR(source->Time(), 0.2f, 1e-4);
}

// Sound plays in real time, as on a device: the pitch speeds it up, the time scale does not.
TEST_F(AudioSourceTest, PitchScalesPlaybackSpeedAndTheTimeScaleDoesNot) {
  source->SetClip(Silence(10.0f));
  source->SetPitch(2.0f);
  source->Play();
  // 3 frames * 0.1 s * pitch 2 = 0.6 s. Two frames in slow motion add a full 0.4 s, and five with
  // the clock stopped add 1.0 s, reaching 2.0 s.
  world.Step(3);
  EXPECT_NEAR(source->Time(), 0.6f, 1e-4);
  Engine::Time::SetTimeScale(0.5f);  // slow motion
  world.Step(2);
  EXPECT_NEAR(source->Time(), 1.0f, 1e-4);
  Engine::Time::SetTimeScale(0.0f);  // the stopped clock of start-up
  world.Step(5);
  EXPECT_NEAR(source->Time(), 2.0f, 1e-4);
  // A long frame counts in full (the game's delta stops at a third of a second).
  world.Clock().SetStep(1.0);
  Engine::Time::SetTimeScale(1.0f);
  // One frame of 1.0 s at pitch 2 adds 2.0 s, from 2.0 to 4.0. Using the capped game delta would
  // fall short.
  world.Step(1);
  EXPECT_NEAR(source->Time(), 4.0f, 1e-4);
}

TEST_F(AudioSourceTest, LoopWrapsAndKeepsPlaying) {
  source->SetClip(Silence(0.25f));
  source->SetLoop(true);
  source->Play();
  // 0.3 s into a 0.25 s clip wraps to 0.05 s; the remainder is kept, as restarting from zero would
  // make loops drift.
  world.Step(3);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->Time(), 0.05f, 1e-4);
}

TEST_F(AudioSourceTest, SetTimeStartsPartWayAndStopRewinds) {
  source->SetClip(Silence(2.0f));
  // A position set before Play is the starting point, so two frames later the source is at 1.5 +
  // 0.2 = 1.7 s.
  source->SetTime(1.5f);
  source->Play();
  world.Step(2);
  EXPECT_NEAR(source->Time(), 1.7f, 1e-4);
  source->SetTime(0.5f);
  EXPECT_NEAR(source->Time(), 0.5f, 1e-4);
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_FLOAT_EQ(source->Time(), 0.0f);
}

TEST_F(AudioSourceTest, DisablingStopsAndPlayWhileDisabledOrWithoutClipWarns) {
  source->SetClip(Silence(2.0f));
  source->Play();
  // Disabling stops the sound rather than pausing it, and enabling again does not resume it.
  source->SetEnabled(false);
  EXPECT_FALSE(source->IsPlaying());
  ::Test::LogCapture log;
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  source->SetEnabled(true);
  source->SetClip(nullptr);
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  // One warning for each refused Play: the first while disabled, the second with no clip.
  EXPECT_EQ(log.Count(Engine::LogType::Warning), 2);
}

TEST_F(AudioSourceTest, ApplicationPauseFreezesPlayback) {
  source->SetClip(Silence(2.0f));
  source->Play();
  world.Step(2);
  world->SetApplicationPaused(true);
  world.Step(5);
  // A paused application does not count as a stopped source, so code waiting for the sound to end
  // keeps waiting. The position stays at 0.2 s and moves on by one frame afterwards.
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->Time(), 0.2f, 1e-4);
  world->SetApplicationPaused(false);
  world.Step(1);
  EXPECT_NEAR(source->Time(), 0.3f, 1e-4);
}

TEST_F(AudioSourceTest, DestroyedSourceGivesItsVoiceBack) {
  source->SetClip(Silence(2.0f));
  source->Play();
  auto& backend = world->GetSystem<Engine::AudioSystem>().Backend();
  // Relies on the back end handing out consecutive ids: the source took its voice when it played,
  // so the next id minus one is that voice.
  const int probe = backend.CreateVoice();  // the source's voice is the one before it
  EXPECT_TRUE(backend.IsPlaying(probe - 1));
  world->DestroyImmediate(source->gameObject());
  EXPECT_FALSE(backend.IsPlaying(probe - 1));
}

}  // namespace
