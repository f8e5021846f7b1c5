// Cost of the Tweens phase: 10,000 running tweens advanced in one frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr int COUNT = 10000;

void BM_TweenPhaseFloatValues(benchmark::State& state) {
  Engine::World world;
  std::vector<float> values(COUNT, 0.0f);
  for (int i = 0; i < COUNT; ++i) {
    // Both lambdas keep this raw pointer, so the vector gets its full size up front and must not
    // grow while the tweens run.
    float* v = &values[static_cast<size_t>(i)];
    // Endless loops (-1) keep all the tweens running however many iterations the library chooses;
    // a tween that finished would shrink the work while it is being timed.
    Engine::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0f).SetLoops(-1, Engine::LoopType::Yoyo);
  }
  // Takes the tweens through one normal frame first, so that their first-frame work is not timed.
  world.Step();
  auto& tweens = world.GetSystem<Engine::TweenSystem>();
  // Calls the phase directly instead of World::Step, so component updates and the rest of the
  // frame are not in the figure.
  for (auto _ : state) tweens.Tweens();
  benchmark::DoNotOptimize(values.data());
  state.SetItemsProcessed(state.iterations() * COUNT);
  state.SetLabel("10,000 float tweens, one Tweens phase");
}
BENCHMARK(BM_TweenPhaseFloatValues)->Unit(benchmark::kMicrosecond);

void BM_TweenPhaseTransforms(benchmark::State& state) {
  Engine::World world;
  for (int i = 0; i < COUNT; ++i) {
    auto& t = world.CreateGameObject("box").transform();
    // Splits the load evenly: 5,000 even-numbered boxes move and 5,000 odd-numbered ones scale
    // with an overshooting ease, so the figure is an average over the two kinds.
    if (i % 2 == 0) {
      Engine::Tweens::LocalMove(t, Engine::Vector3(1, 2, 3), 1.0f).SetLoops(-1, Engine::LoopType::Yoyo);
    } else {
      Engine::Tweens::Scale(t, 2.0f, 1.0f).SetEase(Engine::Ease::OutBack).SetLoops(-1, Engine::LoopType::Yoyo);
    }
  }
  world.Step();
  auto& tweens = world.GetSystem<Engine::TweenSystem>();
  for (auto _ : state) tweens.Tweens();
  state.SetItemsProcessed(state.iterations() * COUNT);
  state.SetLabel("10,000 transform tweens (move, scale), one Tweens phase");
}
BENCHMARK(BM_TweenPhaseTransforms)->Unit(benchmark::kMicrosecond);

// Steps the whole world where the two benchmarks above call only the tween phase, so the figure
// also holds the cost of the frame around the tweens.
void BM_FrameWithTransformTweens(benchmark::State& state) {
  Engine::World world;
  for (int i = 0; i < COUNT; ++i)
    Engine::Tweens::LocalMoveY(world.CreateGameObject("box").transform(), 5.0f, 1.5f)
        .SetEase(Engine::Ease::InOutSine)
        .SetLoops(-1, Engine::LoopType::Yoyo);
  world.Step();
  for (auto _ : state) world.Step();
  state.SetItemsProcessed(state.iterations() * COUNT);
  state.SetLabel("whole frame, 10,000 objects each with a tween");
}
BENCHMARK(BM_FrameWithTransformTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
