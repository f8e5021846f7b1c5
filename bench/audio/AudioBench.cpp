// Audio's CPU cost: decoding a clip, and a frame of 16 playing sources on the null back end.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/VorbisDecoder.h"
#include "engine/core/World.h"
#include "tests/engine/audio/data/ToneOgg.h"

namespace {

using namespace Engine;

// Each iteration decodes the whole clip again, and DoNotOptimize keeps the unused result from
// being optimised away. The ToneOgg call sits inside the timed loop, so its cost counts too.
void BM_DecodeOgg(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(AudioClip::Decode("tone", ::Test::ToneOgg()));
}
BENCHMARK(BM_DecodeOgg)->Unit(benchmark::kMicrosecond);

// Refusing each of the hostile files in tests/engine/audio/data/hostile (see its README).
void BM_RefuseHostileOgg(benchmark::State& state, const char* name) {
  std::ifstream in(std::string(VELMORANT_TESTS_DIR) + "/engine/audio/data/hostile/" + name + ".ogg", std::ios::binary);
  // The file is read once, before the loop, so disk access is not timed.
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that cannot be opened also yields no bytes. SkipWithError only marks the run as failed,
  // hence the explicit return.
  if (bytes.empty()) {
    state.SkipWithError("the file is missing");
    return;
  }
  for (auto _ : state) {
    std::string error;
    benchmark::DoNotOptimize(VorbisDecoder::Decode(bytes, error));
  }
}
// The second argument names the case in the report; the third is passed as `name` and must match
// the file name without ".ogg".
BENCHMARK_CAPTURE(BM_RefuseHostileOgg, wild_free, "wild_free")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RefuseHostileOgg, comment_count_overflow, "comment_count_overflow")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RefuseHostileOgg, leak, "leak")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RefuseHostileOgg, endless_work, "endless_work")->Unit(benchmark::kMicrosecond);

void BM_SixteenSourcesFrame(benchmark::State& state) {
  AudioSystem::SetBackendKind(AudioBackendKind::Null);
  World world;
  auto clip = AudioClip::Create("loop", 1, 22050, std::vector<std::int16_t>(22050, 0));
  for (int i = 0; i < 16; ++i) {
    auto& s = world.CreateGameObject("Channel").AddComponent<AudioSource>();
    s.SetClip(clip);
    // Looping keeps all 16 sources playing past the end of the shared silent clip, however many
    // iterations run.
    s.SetLoop(true);
    s.Play();
  }
  // One iteration is one frame, so the time reported covers all 16 sources together.
  for (auto _ : state) world.Step(1);
}
BENCHMARK(BM_SixteenSourcesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
