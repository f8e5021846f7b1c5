// Cost of the engine's elementary functions (engine/core/Elementary.h) beside the C library's,
// over 1024 arguments of the sizes the game uses (angles of a few turns, small exponents).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/support/Budget.h"
#include "engine/core/Elementary.h"

namespace {

std::vector<float> Arguments(float from, float to) {
  std::vector<float> v(1024);
  for (size_t i = 0; i < v.size(); ++i) v[i] = from + (to - from) * static_cast<float>(i) / 1023.0f;
  return v;
}

template <typename F>
void Run(benchmark::State& state, const std::vector<float>& args, F f) {
  for (auto _ : state) {
    float sum = 0;
    for (float x : args) sum += f(x);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(args.size()));
}

// Budgets: 1024 calls; about 5 to 10 times what the desktop build takes (sin 6.6 us, atan2 17,
// acos 10, pow 28; the C library's sin 2.8, atan2 7.9, pow 3.0), so that only a real slowdown (a
// lost fast path of the reduction, a runaway loop) breaks them.
void BM_Sin(benchmark::State& state) {
  Bench::CpuBudget(state, 60);
  Run(state, Arguments(-20, 20), Engine::Mathf::Sin);
}
BENCHMARK(BM_Sin)->Unit(benchmark::kMicrosecond);
void BM_SinCLibrary(benchmark::State& state) {
  Run(state, Arguments(-20, 20), [](float x) { return std::sin(x); });
}
BENCHMARK(BM_SinCLibrary)->Unit(benchmark::kMicrosecond);

void BM_Atan2(benchmark::State& state) {
  Bench::CpuBudget(state, 100);
  Run(state, Arguments(-20, 20), [](float x) { return Engine::Mathf::Atan2(x, 1.5f - x); });
}
BENCHMARK(BM_Atan2)->Unit(benchmark::kMicrosecond);
void BM_Atan2CLibrary(benchmark::State& state) {
  Run(state, Arguments(-20, 20), [](float x) { return std::atan2(x, 1.5f - x); });
}
BENCHMARK(BM_Atan2CLibrary)->Unit(benchmark::kMicrosecond);

void BM_Acos(benchmark::State& state) {
  Bench::CpuBudget(state, 100);
  Run(state, Arguments(-1, 1), Engine::Mathf::Acos);
}
BENCHMARK(BM_Acos)->Unit(benchmark::kMicrosecond);

void BM_Pow(benchmark::State& state) {
  Bench::CpuBudget(state, 200);
  Run(state, Arguments(0.01f, 4), [](float x) { return Engine::Mathf::Pow(x, 2.5f); });
}
BENCHMARK(BM_Pow)->Unit(benchmark::kMicrosecond);
void BM_PowCLibrary(benchmark::State& state) {
  Run(state, Arguments(0.01f, 4), [](float x) { return std::pow(x, 2.5f); });
}
BENCHMARK(BM_PowCLibrary)->Unit(benchmark::kMicrosecond);

}  // namespace
