// Cost of one frame of the world loop: many live components, many resuming routines.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

class Spinner : public Engine::Component {
 public:
  void Update() override { angle += 0.5f * Engine::Time::DeltaTime(); }
  float angle = 0;
};

class Waiter : public Engine::Component {
 public:
  int resumes = 0;
};

// Never finishes: each frame resumes it once and adds one to the counter. It holds a plain
// pointer, so the Waiter must outlive the routine; here the Waiter itself hosts it.
Engine::Routine WaitFrames(Waiter* w) {
  for (;;) {
    co_await Engine::WaitNextFrame{};
    ++w->resumes;
  }
}

void BM_FrameWithUpdatingComponents(benchmark::State& state) {
  Engine::World world;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) world.CreateGameObject("spinner").AddComponent<Spinner>();
  // Two frames run untimed, which keeps the first updates out of the measurement.
  world.Step(2);
  for (auto _ : state) world.Step();
  // Counts component updates, not frames: 100 iterations with 10000 components give 1000000 items.
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithUpdatingComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithResumingRoutines(benchmark::State& state) {
  Engine::World world;
  const int count = static_cast<int>(state.range(0));
  auto& host = world.CreateGameObject("host").AddComponent<Waiter>();
  // All routines share one host and one counter, so `resumes` grows by `count` in a frame where
  // each resumes.
  for (int i = 0; i < count; ++i) host.StartRoutine(WaitFrames(&host));
  world.Step(2);
  for (auto _ : state) world.Step();
  state.SetItemsProcessed(state.iterations() * count);
  benchmark::DoNotOptimize(host.resumes);
}
BENCHMARK(BM_FrameWithResumingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
