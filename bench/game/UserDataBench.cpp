// Cost of saving and loading the player's record through its provider: compact JSON, atomic
// replacement of "velmorant-user" (temporary file, flush, rename, folder flush), and parsing
// it back. The folder is a temporary one.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "game/data/UserDataProvider.h"

namespace {

std::string MakeFolder() {
  std::string pattern = std::filesystem::temp_directory_path().string() + "/velmorant-bench-XXXXXX";
  return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

void BM_SavePlayerRecord(benchmark::State& state) {
  const std::string folder = MakeFolder();
  Engine::Application::SetPersistentDataPath(folder);
  Game::Data::UserDataProvider provider;
  provider.Load();
  provider.UserData().purchasedGuns = {0, 1, 2};
  for (auto _ : state) {
    ++provider.UserData().coin;
    provider.Save();
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SavePlayerRecord)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_LoadPlayerRecord(benchmark::State& state) {
  const std::string folder = MakeFolder();
  Engine::Application::SetPersistentDataPath(folder);
  Game::Data::UserDataProvider provider;
  provider.Load();
  provider.UserData().coin = 123456;
  provider.UserData().purchasedGuns = {0, 1, 2};
  provider.Save();
  for (auto _ : state) {
    provider.Load();
    benchmark::DoNotOptimize(provider.UserData().coin);
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadPlayerRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
