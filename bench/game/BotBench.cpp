// The headless bot playing the whole game for 20 levels in this process (tests/support/
// BotGame.h; what `velmorant --headless --bot --levels 20` does): how many times faster than
// real time it plays, against the CPU time of the game's thread, and its slowest frame after
// the first (the start-up's). Both hold budgets (Budget.h).
#include <algorithm>
#include <cstdint>
#include <ctime>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/support/Budget.h"
#include "engine/platform/Application.h"
#include "tests/support/BotGame.h"

namespace {

double ThreadCpuSeconds() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

constexpr int LEVELS = 20;
// Far more than 20 levels take (the bot's stuck limit for each, and the screens between).
constexpr std::int64_t MAX_FRAMES = LEVELS * 60 * 240;

void BM_BotPlaysTwentyLevels(benchmark::State& state) {
  double slowest = 0, cpu = 0;
  std::int64_t frames = 0;
  bool done = false;
  for (auto _ : state) {
    char pattern[] = "/tmp/velmorant-bench-bot.XXXXXX";
    const char* folder = ::mkdtemp(pattern);
    if (!folder) {
      state.SkipWithError("no data folder");
      return;
    }
    Test::BotGame game(folder, 1);
    game.player->levelLimit = LEVELS;
    slowest = 0;
    cpu = 0;
    for (frames = 0; frames < MAX_FRAMES && !done; ++frames) {
      const double start = ThreadCpuSeconds();
      game.world.Step();
      const double spent = ThreadCpuSeconds() - start;
      cpu += spent;
      if (frames > 0) slowest = std::max(slowest, spent);
      done = Engine::Application::QuitRequested();
    }
    Engine::Application::ClearQuitRequest();
  }
  if (!done) state.SkipWithError("the bot did not play 20 levels");
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["slowest_frame_ms"] = slowest * 1000;
  state.counters["times_real_time"] = cpu > 0 ? static_cast<double>(frames) / 60.0 / cpu : 0;
  Bench::AtMost(state, "slowest_frame_ms", 4);
  Bench::AtLeast(state, "times_real_time", 400);
}
BENCHMARK(BM_BotPlaysTwentyLevels)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
