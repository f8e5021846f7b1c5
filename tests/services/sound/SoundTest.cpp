// The game's sound catalogue: paths, range errors, and plays reaching the service.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "services/ServiceLocator.h"
#include "services/sound/Sound.h"
#include "services/sound/SoundService.h"
#include "tests/support/SoundFixture.h"
#include "tests/support/TestWorld.h"

namespace {

using Game::Sound;

// The expected paths are written out because the file names do not follow the enumerators in a
// regular way: DoubleKill becomes Double_Kill, but QuadKill becomes Quadkill.
struct PathCase {
  Sound::Se se;
  const char* path;
};

class SoundPaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(SoundPaths, PathIsFolderAndFileNameWithoutExtension) {
  EXPECT_EQ(Sound::FilePath(GetParam().se), GetParam().path);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, SoundPaths,
                         ::testing::Values(PathCase{Sound::Se::Shoot, "Sounds/Se/shoot"},
                                           PathCase{Sound::Se::Skewer_DoubleKill, "Sounds/Se/skewer_Double_Kill"},
                                           PathCase{Sound::Se::Skewer_QuadKill, "Sounds/Se/skewer_Quadkill"},
                                           PathCase{Sound::Se::Combo_KillingSpree, "Sounds/Se/combo_Killingspree"},
                                           PathCase{Sound::Se::Headshot, "Sounds/Se/headshot"},
                                           PathCase{Sound::Se::RoadImpact, "Sounds/Se/road_impact"}));

TEST(Sound, MusicPathAndRangeErrors) {
  EXPECT_EQ(Sound::FilePath(Sound::Bgm::Default), "Sounds/Bgm/default");
  // A try block instead of EXPECT_THROW, because the message is checked too: it must name the
  // argument and give the rejected number.
  try {
    Sound::FileName(static_cast<Sound::Se>(26));
    FAIL() << "26 is past the last effect";
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("'self'"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("26"), std::string::npos);
  }
  // The lower bound needs its own check, since a test against the count alone would let a negative
  // number through. For music, 0 is the only valid number, so 1 is already too high.
  EXPECT_THROW(Sound::FileName(static_cast<Sound::Se>(-1)), std::out_of_range);
  EXPECT_THROW(Sound::FileName(static_cast<Sound::Bgm>(1)), std::out_of_range);
}

TEST(Sound, EveryCatalogueSoundExistsAsAnAsset) {
  // Relies on the effects being numbered from 0 without gaps. A new effect is covered as soon as
  // SE_COUNT grows, and fails here until its asset exists.
  for (int i = 0; i < Sound::SE_COUNT; ++i) {
    const std::string path = Sound::FilePath(static_cast<Sound::Se>(i));
    EXPECT_TRUE(Engine::Resources::Exists(path)) << path;
  }
  EXPECT_TRUE(Engine::Resources::Exists(Sound::FilePath(Sound::Bgm::Default)));
}

// Writes each call down as a line of text, such as "se Sounds/Se/shoot loop", so that tests can
// compare kind, path, loop flag and order in one go.
class RecordingSoundService : public Game::ISoundService {
 public:
  void PlayBgm(const std::string& n, bool loop) override { calls.push_back("bgm " + n + (loop ? " loop" : "")); }
  void PlaySe(const std::string& n, bool loop) override { calls.push_back("se " + n + (loop ? " loop" : "")); }
  void StopSe(const std::string& n) override { calls.push_back("stop " + n); }
  std::vector<std::string> calls;
};

// The first service found is kept until ResetSoundService. A play before any registration must not
// fix the absence of one, so the service registered afterwards is still picked up. Looped music
// also arrives through PlaySe, as the expected list shows.
TEST(Sound, PlaysGoThroughTheRegisteredServiceKeptFromFirstUse) {
  Game::ServiceLocator::Reset();
  Sound::ResetSoundService();
  Sound::Play(Sound::Se::Shoot);  // nothing registered: nothing happens
  auto first = std::make_shared<RecordingSoundService>();
  Game::ServiceLocator::Register<Game::ISoundService>(first);
  Sound::Play(Sound::Se::Coins);
  Sound::PlayLoop(Sound::Bgm::Default);
  Sound::Stop(Sound::Se::Coins);
  // Registered too late: the loop played next must still land in the first recorder.
  Game::ServiceLocator::Register<Game::ISoundService>(std::make_shared<RecordingSoundService>());
  Sound::PlayLoop(Sound::Se::Shoot);
  EXPECT_EQ(first->calls, (std::vector<std::string>{"se Sounds/Se/coins", "se Sounds/Bgm/default loop",
                                                    "stop Sounds/Se/coins", "se Sounds/Se/shoot loop"}));
  // Drops the kept recorder, which would otherwise receive the sounds of later tests.
  Sound::ResetSoundService();
  Game::ServiceLocator::Reset();
}

TEST(Sound, RepeatedPlaysFollowTheInterval) {
  ::Test::TestWorld w;
  Game::ServiceLocator::Reset();
  Sound::ResetSoundService();
  auto recorder = std::make_shared<RecordingSoundService>();
  Game::ServiceLocator::Register<Game::ISoundService>(recorder);
  std::vector<int> frames;
  // Three plays 0.2 s apart, carried out as the world steps. The first comes within a frame too,
  // not during this call, which is why three frames are recorded. From the first play to the last
  // takes about 24 frames, so the 40 below are enough.
  auto seq = Sound::Play(Sound::Se::Coins, 3, 0.2f);
  for (int i = 1; i <= 40; ++i) {
    const size_t before = recorder->calls.size();
    w.Step();
    if (recorder->calls.size() > before) frames.push_back(i);
  }
  EXPECT_EQ(recorder->calls.size(), 3u);
  ASSERT_EQ(frames.size(), 3u);
  // One frame of tolerance, because summed frame times need not meet 0.2 exactly.
  EXPECT_NEAR(frames[1] - frames[0], 12, 1) << "0.2 s at 60 frames a second";
  EXPECT_NEAR(frames[2] - frames[1], 12, 1);
  Sound::ResetSoundService();
  Game::ServiceLocator::Reset();
}

TEST(SoundService, EffectsNeverOverlapThemselves) {
  ::Test::SoundFixture f;
  // The clip lasts a second and no frame runs between the plays, so the earlier ones cannot have
  // ended by themselves; a single busy channel means that the repeats took no channel of their
  // own.
  f.AddClip("Sounds/Se/shoot", 1.0f);
  auto& m = f.MakeManager();
  f.Preload({"Sounds/Se/shoot"});
  Game::SoundService service(m);
  service.PlaySe("Sounds/Se/shoot", false);
  service.PlaySe("Sounds/Se/shoot", false);
  service.PlaySe("Sounds/Se/shoot", false);
  int busy = 0;
  for (auto& ch : m.SeChannels()) busy += ch.Busy();
  EXPECT_EQ(busy, 1);
  service.StopSe("Sounds/Se/shoot");
  // StopSe alone does not free the channel; the frame's update does.
  f.world.Step();
  EXPECT_EQ(f.ChannelOf("Sounds/Se/shoot"), -1) << "a stop without a fade ends at the next update";
}

}  // namespace
