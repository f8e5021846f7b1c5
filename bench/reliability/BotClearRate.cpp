// How often the bot clears each of the first levels: every level of a bundle from 1 to `last`,
// each generated from seeds 1..`seeds`, played headless to the goal box, a fall or two minutes
// of game time. Prints one line per level (cleared, fell, ran out of time, the mean taps and
// hits) and the whole rate; exits 1 when a run logged an exception.
//
//   bot_clear_rate [seeds=20] [last=20] [bundle=the game's fallback bundle] [list]
//
// `seeds` and `last` may also be ranges, "21-40" (seeds 21 to 40) or "12-12" (level 12 only);
// a fourth argument lists each lost run.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/level/LevelBundleLoader.h"
#include "tests/support/BotLevelRun.h"

namespace {

/// "N" is 1..N, "A-B" is A..B.
void ParseRange(const char* text, int& first, int& last) {
  const char* dash = std::strchr(text, '-');
  first = dash ? std::atoi(text) : 1;
  last = std::atoi(dash ? dash + 1 : text);
}

}  // namespace

int main(int argc, char** argv) {
  int firstSeed = 1, lastSeed = 20, firstLevel = 1, last = 20;
  if (argc > 1) ParseRange(argv[1], firstSeed, lastSeed);
  if (argc > 2) ParseRange(argv[2], firstLevel, last);
  const int seeds = std::max(0, lastSeed - firstSeed + 1);
  if (seeds == 0 || firstLevel < 1 || last < firstLevel) {
    std::fprintf(stderr, "bot_clear_rate: no seeds or no levels in the ranges given\n");
    return 2;
  }
  const std::string bundle = argc > 3 ? argv[3] : Game::LevelBundleLoader::FALLBACK_BUNDLE;
  if (!Game::LevelBundleLoader::Load(bundle)) {
    std::fprintf(stderr, "bot_clear_rate: no level bundle \"%s\"\n", bundle.c_str());
    return 2;
  }
  int cleared = 0, runs = 0, exceptions = 0;
  std::printf("bundle %s, seeds %d..%d\n", bundle.c_str(), firstSeed, lastSeed);
  std::printf("level  cleared  fell  timeout  taps  hits\n");
  for (int level = firstLevel; level <= last; ++level) {
    int ok = 0, fell = 0, timeout = 0;
    long taps = 0, hits = 0;
    for (int seed = firstSeed; seed <= lastSeed; ++seed) {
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
