// Cost of stream emissions: a subject with many subscribers, an operator chain, and the
// per-frame update stream of components.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/streams/Streams.h"
#include "engine/streams/Subject.h"

namespace {

// Times one OnNext call that reaches every subscriber. The benchmark argument sets how many there
// are, and each adds the value to the shared sum, so no delivery is without an effect.
void BM_SubjectEmitToSubscribers(benchmark::State& state) {
  Engine::Subject<int> subject;
  const int count = static_cast<int>(state.range(0));
  long long sum = 0;
  for (int i = 0; i < count; ++i) subject.Subscribe([&sum](int v) { sum += v; });
  int v = 0;
  for (auto _ : state) subject.OnNext(++v);
  benchmark::DoNotOptimize(sum);
  // Counts deliveries rather than emissions: 1,000 iterations with 100 subscribers report 100,000
  // items, which makes the per-item rates of the two arguments comparable.
  state.SetItemsProcessed(state.iterations() * count);
  state.SetLabel("per emission; items = deliveries");
}
BENCHMARK(BM_SubjectEmitToSubscribers)->Arg(1)->Arg(100);

void BM_OperatorChainEmit(benchmark::State& state) {
  Engine::Subject<std::vector<int>> shots;
  long long sum = 0;
  // Traced for the shot {1, 2, 3, 4}: Flatten passes on four ints, the filter keeps them all,
  // Select gives 2, 4, 6, 8 and Scan emits 2, 6, 12, 20. Scan holds the running total across
  // shots, so the subscriber assigns the value instead of adding it; a second shot ends at 40.
  shots.AsObservable()
      .Flatten()
      .Filter([](int v) { return v >= 0; })
      .Select([](int v) { return v * 2; })
      .Scan(0LL, [](long long acc, int v) { return acc + v; })
      .Subscribe([&sum](long long v) { sum = v; });
  const std::vector<int> shot{1, 2, 3, 4};
  for (auto _ : state) shots.OnNext(shot);
  benchmark::DoNotOptimize(sum);
  // The 4 is the length of the shot above and must change with it.
  state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_OperatorChainEmit);

class Spinner : public Engine::Component {
 public:
  void Update() override { angle += 0.5f * Engine::Time::DeltaTime(); }
  float angle = 0;
};

// Same world as the core frame benchmark; with `subscribed`, each component's update stream
// has one subscriber.
void BM_FrameUpdateStream(benchmark::State& state) {
  Engine::World world;
  const int count = 10000;
  const bool subscribed = state.range(0) != 0;
  int frames = 0;
  for (int i = 0; i < count; ++i) {
    auto& s = world.CreateGameObject("spinner").AddComponent<Spinner>();
    if (subscribed) s.UpdateStream().Subscribe([&frames] { ++frames; });
  }
  // Steps the world before timing, so that the first-frame work of 10,000 new components stays out
  // of the figures.
  world.Step(2);
  for (auto _ : state) world.Step();
  benchmark::DoNotOptimize(frames);
  state.SetItemsProcessed(state.iterations() * count);
  state.SetLabel(subscribed ? "every update stream subscribed" : "no update stream asked for");
}
BENCHMARK(BM_FrameUpdateStream)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_IntervalTimers(benchmark::State& state) {
  Engine::World world;
  int ticks = 0;
  // All the timers share one period and are created before the first step, so they come due
  // together; the other frames only advance them.
  for (int i = 0; i < 1000; ++i) Engine::Streams::Interval(0.05).Subscribe([&ticks] { ++ticks; });
  for (auto _ : state) world.Step();
  benchmark::DoNotOptimize(ticks);
  state.SetLabel("1000 timers, one frame");
}
BENCHMARK(BM_IntervalTimers)->Unit(benchmark::kMicrosecond);

}  // namespace
