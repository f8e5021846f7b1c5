// Cost of PlaySe with a warm clip cache: four effect channels, effects stealing each other.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "tests/support/SoundFixture.h"

namespace {

void BM_PlaySeWarmCache(benchmark::State& state) {
  Test::SoundFixture f;
  const std::vector<std::string> names = {"a", "b", "c", "d", "e", "f"};
  for (const auto& n : names) f.AddClip(n, 0.5f);
  auto& m = f.MakeManager(4);
  f.Preload(names);
  size_t i = 0;
  for (auto _ : state) {
    for (int k = 0; k < 1000; ++k) m.PlaySe(names[i++ % names.size()], 0, false, true);
    f.world.Step();  // the frame advances the channels as a game frame would
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_PlaySeWarmCache)->Unit(benchmark::kMicrosecond);

}  // namespace
