// Audio's CPU cost: decoding a clip, and a frame of 16 playing sources on the null back end.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "tests/engine/audio/data/ToneOgg.h"

namespace {

using namespace Engine;

void BM_DecodeOgg(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(AudioClip::Decode("tone", ::Test::ToneOgg()));
}
BENCHMARK(BM_DecodeOgg)->Unit(benchmark::kMicrosecond);

void BM_SixteenSourcesFrame(benchmark::State& state) {
  AudioSystem::SetBackendKind(AudioBackendKind::Null);
  World world;
  auto clip = AudioClip::Create("loop", 1, 22050, std::vector<std::int16_t>(22050, 0));
  for (int i = 0; i < 16; ++i) {
    auto& s = world.CreateGameObject("Channel").AddComponent<AudioSource>();
    s.SetClip(clip);
    s.SetLoop(true);
    s.Play();
  }
  for (auto _ : state) world.Step(1);
}
BENCHMARK(BM_SixteenSourcesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
