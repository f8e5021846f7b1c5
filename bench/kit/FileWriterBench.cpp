// Cost of the kit's file writer: 100 ordered writes of a small cache file to one path, from the
// first SaveAsync to the last callback, on a headless world (each write takes at least one
// frame, since the next item starts only after the previous callback ran on the main thread).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "kit/FileWriter.h"

namespace {

std::string MakeFolder() {
  std::string pattern = std::filesystem::temp_directory_path().string() + "/velmorant-bench-XXXXXX";
  return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

void BM_FileWriter100OrderedWrites(benchmark::State& state) {
  const std::string folder = MakeFolder();
  const std::string path = folder + "/tavrel_firebase_manager_cache.json";
  const std::string text(512, 'x');
  Engine::World world;
  Tavrel::FileWriter writer;
  for (auto _ : state) {
    int done = 0;
    for (int i = 0; i < 100; ++i) writer.SaveAsync(path, text, [&done](const auto&) { ++done; });
    while (done < 100) world.Step();
  }
  state.SetItemsProcessed(state.iterations() * 100);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FileWriter100OrderedWrites)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
