#include "engine/audio/OpenALAudioBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioLoopback.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace Engine;

[[maybe_unused]] void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The real back end on OpenAL Soft's silent output (no sound card needed): playback advances
// in real time, a suspend freezes it, a non-looping clip ends, a looping one goes on.
TEST(OpenALAudioBackendTest, PlaysSuspendsAndEndsOnARealDevice) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "no Web Audio under Node";
#else
  ::setenv("ALSOFT_DRIVERS", "null", 0);
  ::Test::LogCapture log;
  auto backend = OpenALAudioBackend::Open();
  if (!backend) GTEST_SKIP() << "no OpenAL device opens here";
  auto clip = AudioClip::Create("short", 1, 8000, std::vector<std::int16_t>(2400, 0));  // 0.3 s
  const int once = backend->CreateVoice();
  const int looped = backend->CreateVoice();
  backend->SetLoop(looped, true);
  backend->Play(once, clip, 0);
  backend->Play(looped, clip, 0.1f);
  EXPECT_TRUE(backend->IsPlaying(once));
  Sleep(100);
  const float t = backend->Time(once);
  EXPECT_GT(t, 0.0f);
  EXPECT_LT(t, 0.3f);
  backend->Suspend(true);
  const float frozen = backend->Time(once);
  Sleep(400);
  EXPECT_TRUE(backend->IsPlaying(once));  // paused, not ended
  EXPECT_FLOAT_EQ(backend->Time(once), frozen);
  backend->Suspend(false);
  Sleep(600);
  EXPECT_FALSE(backend->IsPlaying(once));
  EXPECT_TRUE(backend->IsPlaying(looped));
  backend->Stop(looped);
  EXPECT_FALSE(backend->IsPlaying(looped));
  EXPECT_FLOAT_EQ(backend->Time(looped), 0.0f);
  backend->DestroyVoice(once);
  backend->DestroyVoice(looped);
  EXPECT_EQ(log.Count(LogType::Error), 0);
#endif
}

}  // namespace

// On a loopback device sound moves on only as its mix is rendered, sample for sample, whatever
// the wall clock does: a clip plays into the rendered frames, then silence once it ended.
TEST(OpenALAudioBackendTest, LoopbackMixesOnlyTheRenderedFrames) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "no loopback device in the web build";
#else
  ::Test::LogCapture log;
  std::string whyNot;
  auto loopback = AudioLoopback::Open(8000, &whyNot);
  ASSERT_TRUE(loopback) << whyNot;
  EXPECT_EQ(loopback->Frequency(), 8000);
  auto backend = OpenALAudioBackend::OnLoopback(loopback);
  ASSERT_TRUE(backend);
  // 0.1 s of a loud square wave at the mixing rate, so that no resampling blurs its end.
  std::vector<std::int16_t> samples(800);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 4) % 2 ? 12000 : -12000;
  auto clip = AudioClip::Create("square", 1, 8000, samples);
  const int voice = backend->CreateVoice();

  std::vector<std::int16_t> mix(400 * AudioLoopback::CHANNELS);
  // The loudest sample from sample frame `from` on. The mixer dithers (a quiet mix is +-1) and
  // its limiter looks a few milliseconds ahead, so a sound's end leaves the mix a little late.
  auto peak = [&mix](std::size_t from = 0) {
    int most = 0;
    for (std::size_t i = from * AudioLoopback::CHANNELS; i < mix.size(); ++i)
      most = std::max(most, std::abs(static_cast<int>(mix[i])));
    return most;
  };
  constexpr int QUIET = 2;
  loopback->Render(mix.data(), 400);
  EXPECT_LE(peak(), QUIET) << "nothing plays yet";

  backend->Play(voice, clip, 0);
  Sleep(150);  // longer than the clip: a loopback does not follow the wall clock
  EXPECT_TRUE(backend->IsPlaying(voice));
  EXPECT_FLOAT_EQ(backend->Time(voice), 0.0f);
  loopback->Render(mix.data(), 400);
  EXPECT_GT(peak(), 3000) << "the clip's first half is in the mix";
  EXPECT_NEAR(backend->Time(voice), 0.05f, 0.002f);
  loopback->Render(mix.data(), 400);
  EXPECT_GT(peak(), 3000);
  EXPECT_FALSE(backend->IsPlaying(voice)) << "the clip's 800 sample frames are mixed";
  loopback->Render(mix.data(), 400);
  EXPECT_LE(peak(80), QUIET) << "the clip ended";
  backend->DestroyVoice(voice);
  backend.reset();  // the loopback outlives its back end
  loopback->Render(mix.data(), 400);
  EXPECT_EQ(log.Count(LogType::Error), 0);
#endif
}
