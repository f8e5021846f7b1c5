// How often the bot clears each of the first levels: every level of a bundle from 1 to `last`,
// each generated from seeds 1..`seeds`, played headless to the goal box, a fall or two minutes
// of game time. Prints one line per level (cleared, fell, ran out of time, the mean taps and
// hits) and the whole rate; exits 1 when a run logged an exception.
//
//   bot_clear_rate [seeds=20] [last=20] [bundle=the game's fallback bundle]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/level/LevelBundleLoader.h"
#include "tests/support/BotLevelRun.h"

int main(int argc, char** argv) {
  const int seeds = argc > 1 ? std::atoi(argv[1]) : 20;
  const int last = argc > 2 ? std::atoi(argv[2]) : 20;
  const std::string bundle = argc > 3 ? argv[3] : Game::LevelBundleLoader::FALLBACK_BUNDLE;
  int cleared = 0, runs = 0, exceptions = 0;
  std::printf("bundle %s, seeds 1..%d\n", bundle.c_str(), seeds);
  std::printf("level  cleared  fell  timeout  taps  hits\n");
  for (int level = 1; level <= last; ++level) {
    int ok = 0, fell = 0, timeout = 0;
    long taps = 0, hits = 0;
    for (int seed = 1; seed <= seeds; ++seed) {
      const Test::BotRunResult r = Test::PlayLevelWithBot(bundle, level - 1, static_cast<std::uint64_t>(seed));
      ok += r.completed;
      fell += r.failed;
      timeout += !r.completed && !r.failed;
      taps += r.taps;
      hits += r.enemyHits;
      exceptions += r.exceptions;
      if (!r.completed && argc > 4)
        std::printf("  level %d seed %d: %s at %.0f%%\n", level, seed, r.failed ? "fell" : "timeout", r.progress * 100);
    }
    cleared += ok;
    runs += seeds;
    std::printf("%5d  %3d/%-3d  %4d  %7d  %4ld  %4ld\n", level, ok, seeds, fell, timeout, taps / seeds, hits / seeds);
    std::fflush(stdout);
  }
  std::printf("cleared %d of %d runs (%.1f%%), %d exceptions\n", cleared, runs, 100.0 * cleared / runs, exceptions);
  return exceptions == 0 ? 0 : 1;
}
