// The entry point of every benchmark program: the engine's console log stays quiet so that
// expected messages do not interleave with the figures, and each run is held to the budgets it
// states (Budget.h): the program exits 1 when any was broken.
#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Log.h"

namespace {

// Console output as usual, then every limit of the runs just reported, checked.
class BudgetReporter final : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
      for (const auto& [name, counter] : run.counters) Check(run, name, counter.value);
    }
  }
  bool Broken() const { return broken; }

 private:
  static bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() > end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
  }

  void Check(const Run& run, const std::string& name, double limit) {
    const bool isMax = EndsWith(name, "_max");
    if (!isMax && !EndsWith(name, "_min")) return;
    const std::string measure = name.substr(0, name.size() - 4);
    double value = 0;
    if (measure == "cpu_us") {
      value = run.GetAdjustedCPUTime() * benchmark::GetTimeUnitMultiplier(benchmark::kMicrosecond) /
              benchmark::GetTimeUnitMultiplier(run.time_unit);
    } else if (auto it = run.counters.find(measure); it != run.counters.end()) {
      value = it->second.value;
    } else {
      std::fprintf(stderr, "over budget: %s states %s but has no counter %s\n", run.benchmark_name().c_str(),
                   name.c_str(), measure.c_str());
      broken = true;
      return;
    }
    if (isMax ? value <= limit : value >= limit) return;
    std::fprintf(stderr, "over budget: %s: %s %.4g, %s %.4g\n", run.benchmark_name().c_str(), measure.c_str(), value,
                 isMax ? "at most" : "at least", limit);
    broken = true;
  }

  bool broken = false;
};

}  // namespace

int main(int argc, char** argv) {
  Engine::Log::SetConsoleEnabled(false);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  BudgetReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.Broken() ? 1 : 0;
}
