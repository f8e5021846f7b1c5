#include "engine/audio/OpenALAudioBackend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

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
