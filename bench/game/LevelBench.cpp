// Cost of a generated level: building the largest bundle's level 20 (the level's template, the
// generation and every piece and enemy it instantiates), and one frame of that level with every
// enemy standing and the player's character flying over it, drawn through the null back end,
// with the frame's draw calls counted.
#include <algorithm>
#include <optional>
#include <string>

#include <benchmark/benchmark.h>

#include "content/ContentTemplates.h"
#include "content/LevelScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Random.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "engine/streams/Subject.h"
#include "game/enemies/Enemy.h"
#include "game/level/Level.h"
#include "game/level/LevelBundleLoader.h"

namespace {

// Counted from zero; the same index selects the level in the bundle and is set on the level built
// from it.
constexpr int LEVEL_NUMBER = 19;  // level 20

// The bundle with the most levels.
Game::LevelBundle LargestBundle() {
  std::optional<Game::LevelBundle> largest;
  for (const std::string& name : Game::LevelBundleLoader::BundleNames()) {
    auto bundle = Game::LevelBundleLoader::Load(name);
    // A bundle that fails to load is skipped. The comparison is strict, so of two bundles with
    // equally many levels the first one listed stays.
    if (bundle && (!largest || bundle->Levels.size() > largest->Levels.size())) largest = std::move(bundle);
  }
  // At least one bundle has to load, since an empty optional must not be dereferenced.
  return *largest;
}

// The world and content both benchmarks build their levels in. Members are initialised in
// declaration order, before the constructor body, so `world` must stay above `root`, which is
// created in it.
struct LevelWorld {
  LevelWorld() {
    Engine::Resources::SetRoot(Engine::Resources::DefaultRoot());
    Content::ContentTemplates::RegisterAll();
    Engine::Screen::SetSize(540, 960);
    bundle = LargestBundle();
  }
  // Seeding the generator first makes the level depend on `seed` alone, so equal seeds repeat the
  // same random draws. The index is set before GenerateLevel runs. The level hangs under `root`,
  // and the caller destroys it if it wants another in its place.
  Game::Level* Build(std::uint64_t seed) {
    Engine::Random::InitState(seed);
    Game::Level* level = bundle.LevelFor(LEVEL_NUMBER)->Instantiate(&root->transform());
    level->SetIndex(LEVEL_NUMBER);
    level->GenerateLevel();
    return level;
  }
  Engine::World world;
  Engine::GameObject* root = &world.CreateGameObject("LevelRoot");
  Game::LevelBundle bundle;
};

// Only Build is timed; counting and tear-down happen while the clock is paused. The seed rises
// with each iteration, so the result averages over different layouts, not one.
void BM_GenerateLevel20(benchmark::State& state) {
  LevelWorld w;
  std::uint64_t seed = 1;
  int enemies = 0, segments = 0;
  for (auto _ : state) {
    Game::Level* level = w.Build(seed++);
    state.PauseTiming();
    segments += level->SegmentCount();
    // Entries can be empty references, so only those that still point to an enemy are counted.
    enemies += static_cast<int>(std::count_if(level->enemies.begin(), level->enemies.end(),
                                              [](const auto& e) { return static_cast<bool>(e); }));
    // The old level is removed and a frame stepped before the next Build, so levels do not pile up
    // in the world and slow later iterations.
    w.world.DestroyImmediate(level->gameObject());
    w.world.Step(1);
    state.ResumeTiming();
  }
  // kAvgIterations divides the sum by the iterations: 300 segments over 3 iterations are reported
  // as 100.
  state.counters["segments"] = benchmark::Counter(segments, benchmark::Counter::kAvgIterations);
  state.counters["enemies"] = benchmark::Counter(enemies, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GenerateLevel20)->Unit(benchmark::kMicrosecond);

void BM_Level20Frame(benchmark::State& state) {
  LevelWorld w;
  Content::LevelScene::BuildLook(w.world);
  Game::Level* level = w.Build(7);
  // The flying character: the player's template when there is one, else a body of its size.
  Engine::GameObject* player = Engine::Templates::Contains("Prefabs/Player_Pistol")
                                   ? Engine::Resources::Instantiate("Prefabs/Player_Pistol", &w.root->transform())
                                   : nullptr;
  if (!player) {
    player = &w.world.CreateGameObject("Player", &w.root->transform());
    player->AddComponent<Engine::BoxCollider>().SetSize({0.6f, 1.2f, 2.4f});
    player->AddComponent<Engine::Rigidbody>().SetUseGravity(false);
  }
  player->transform().SetPosition({0, 35, 5});
  Engine::Subject<Engine::Unit> fail;
  Engine::Subject<Engine::Vector3> position;
  level->InitializeStream(fail.AsObservable(), position.AsObservable());
  w.world.Step(5);
  auto* body = player->GetComponent<Engine::Rigidbody>();
  auto& render = w.world.GetSystem<Engine::RenderSystem>();
  for (auto _ : state) {
    if (player->transform().Position().z > static_cast<float>(level->length))
      player->transform().SetPosition({0, 35, 5});
    if (body) body->SetVelocity({0, 0, 18});
    position.OnNext(player->transform().Position());
    w.world.Step(1);
  }
  // What a window would draw of the last frame (a headless frame skips the camera passes).
  render.SetCountWithoutDrawing(true);
  w.world.Step(1);
  state.counters["drawCalls"] = render.Backend().Stats().drawCalls;
}
BENCHMARK(BM_Level20Frame)->Unit(benchmark::kMicrosecond);

}  // namespace
