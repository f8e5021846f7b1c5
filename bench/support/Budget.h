#pragma once
// Budgets of benchmarks: limits that `make bench` holds. A benchmark states one as a counter
// whose name ends in "_max" or "_min": "cpu_us_max" limits the run's CPU time per iteration in
// microseconds; any other "NAME_max" or "NAME_min" limits the counter NAME of the same run. The
// programs' entry point (BenchMain.cpp) checks every run against its limits after it is
// reported, prints each limit broken ("over budget: ...") and exits 1 when any was.
#include <string>

#include <benchmark/benchmark.h>

namespace Bench {

/// The run's CPU time per iteration stays at most `microseconds`.
inline void CpuBudget(benchmark::State& state, double microseconds) { state.counters["cpu_us_max"] = microseconds; }

/// The counter `name` of the run stays at most `limit`.
inline void AtMost(benchmark::State& state, const std::string& name, double limit) {
  state.counters[name + "_max"] = limit;
}

/// The counter `name` of the run stays at least `limit`.
inline void AtLeast(benchmark::State& state, const std::string& name, double limit) {
  state.counters[name + "_min"] = limit;
}

}  // namespace Bench
