// The game as the program runs it, headless: the start-up of every service and the game scene
// up to the first frame of level 1 (a second start: consent and test group stored, a build
// without ad keys outside development, so nothing waits on the outside services), one frame of
// level 1 in play (camera follower, kill texts, coins, the interim interface), and 100 s of game
// time at a 0.02 s step with a tap every 20 frames, reported as times faster than real time.
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "content/ContentTemplates.h"
#include "content/GameScene.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Random.h"
#include "engine/platform/Screen.h"
#include "engine/resources/LayerSettings.h"
#include "engine/resources/Resources.h"
#include "game/flow/GameManager.h"
#include "sdk/analytics/LocalAnalyticsPlatform.h"
#include "services/Gdpr.h"
#include "services/ServiceLocator.h"
#include "services/bootstrap/CoreServices.h"

namespace {

double ThreadCpuSeconds() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::string DataFolder() {
  static const std::string folder = [] {
    char pattern[] = "/tmp/velmorant-bench-game.XXXXXX";
    const char* made = ::mkdtemp(pattern);
    return std::string(made ? made : "");
  }();
  return folder;
}

struct Run {
  explicit Run(double frameSeconds = 1.0 / 60.0) : world(std::make_unique<Engine::SimulatedClock>(frameSeconds)) {
    Game::CoreServices::Settings settings;
    Sdk::LocalAnalyticsPlatform::Settings local;
    local.eventLogPath = DataFolder() + "/analytics.jsonl";
    settings.analyticsPlatform = std::make_shared<Sdk::LocalAnalyticsPlatform>(local);
    settings.adConfig = std::make_unique<Tavrel::HcAd::Secret::SecretConfig>();
    services = Game::CoreServices::Initialize(world, std::move(settings));
    manager = &Content::GameScene::Build(world);
  }
  ~Run() {
    services.reset();
    Game::ServiceLocator::Reset();
  }
  /// Frames until level 1 is loaded, then its first frame; the frame count.
  int UntilLevelOne() {
    int frames = 0;
    while (!manager->CurrentLevel() && frames < 2000) {
      world.Step(1);
      ++frames;
    }
    world.Step(1);
    return frames + 1;
  }
  /// One frame; with `tap` the pointer goes down before it and up after it.
  void Frame(bool tap) {
    if (tap) Engine::Input::FeedPointerDown({270, 480});
    world.Step(1);
    if (tap) Engine::Input::FeedPointerUp({270, 480});
  }
  Engine::World world;
  std::shared_ptr<Game::CoreServices> services;
  Game::GameManager* manager = nullptr;
};

void Prepare() {
  static bool done = false;
  if (done) return;
  done = true;
  Engine::Resources::SetRoot(Engine::Resources::DefaultRoot());
  Engine::LayerSettings::Load();
  Content::ContentTemplates::RegisterAll();
  Engine::Screen::SetSize(540, 960);
  Engine::Application::SetIdentifier("com.velmorant.game");
  Engine::Application::SetPersistentDataPath(DataFolder());
  Engine::Prefs::SetFilePath(DataFolder() + "/prefs.json");
  Engine::Random::InitState(1);
  // A first start stores the test group; every measured start is a second one.
  Run first;
  first.UntilLevelOne();
  for (int i = 0; i < 400; ++i) first.world.Step(1);
}

void BM_StartUpToLevelOne(benchmark::State& state) {
  Prepare();
  int frames = 0;
  for (auto _ : state) {
    Engine::Random::InitState(1);
    Run run;
    frames = run.UntilLevelOne();
    state.PauseTiming();
    if (!run.manager->CurrentLevel()) state.SkipWithError("level 1 never loaded");
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
}
BENCHMARK(BM_StartUpToLevelOne)->Unit(benchmark::kMillisecond);

void BM_LevelOneFrameInPlay(benchmark::State& state) {
  Prepare();
  Engine::Random::InitState(2);
  Run run;
  run.UntilLevelOne();
  int frame = 0;
  for (auto _ : state) {
    // A tap every 20 frames keeps the gun flying, the camera following and texts showing.
    run.Frame(++frame % 20 == 0);
  }
}
BENCHMARK(BM_LevelOneFrameInPlay)->Unit(benchmark::kMicrosecond);

void BM_HundredSecondsOfPlay(benchmark::State& state) {
  Prepare();
  constexpr double STEP = 0.02;
  constexpr int FRAMES = static_cast<int>(100.0 / STEP);
  double seconds = 0, cpu = 0;
  for (auto _ : state) {
    Engine::Random::InitState(3);
    Run run(STEP);
    run.UntilLevelOne();
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadCpuSeconds();
    for (int frame = 0; frame < FRAMES; ++frame) {
      run.Frame(frame % 20 == 0);
    }
    cpu = ThreadCpuSeconds() - cpuStart;
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  // Against the wall clock (what a bot waits for) and against the CPU time of the game's thread
  // (what the game costs, whatever else the machine runs).
  state.counters["timesRealTime"] = seconds > 0 ? 100.0 / seconds : 0;
  state.counters["timesRealTimeCpu"] = cpu > 0 ? 100.0 / cpu : 0;
}
BENCHMARK(BM_HundredSecondsOfPlay)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
