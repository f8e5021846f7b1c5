/*
 * Runs one process-wide PCG32 generator from which every method draws. InitState fixes the
 * sequence, and each draw advances it by one step, so adding, removing or reordering calls changes
 * all later results for the same seed.
 */
#include "engine/platform/Random.h"

namespace Engine {

namespace {
struct Pcg {
  std::uint64_t state = 0x853c49e6748fea9bULL;
  std::uint64_t inc = 0xda3e39cb94b95bdbULL;
  std::uint64_t seed = 0;
  std::uint32_t Next() {
    // The output comes from the state before the step; its top five bits choose the rotation.
    const std::uint64_t old = state;
    state = old * 6364136223846793005ULL + inc;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask avoids an undefined shift by 32 when rot is 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
  }
};
Pcg& G() {
  static Pcg g;
  return g;
}
}  // namespace

void Random::InitState(std::uint64_t seed) {
  Pcg& g = G();
  g.seed = seed;
  // Clearing the state makes the result depend on the seed alone, not on earlier draws.
  g.state = 0;
  // The increment must be odd for the generator to reach its full period.
  g.inc = (seed << 1u) | 1u;
  g.Next();
  g.state += seed ^ 0x9E3779B97F4A7C15ULL;
  g.Next();
}

std::uint64_t Random::Seed() { return G().seed; }

std::uint32_t Random::NextUInt() { return G().Next(); }

int Random::Range(int minInclusive, int maxExclusive) {
  // Returns without a draw, so an empty range does not advance the sequence.
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first, since the difference of two ints can overflow an int. For Range(0, 6), a draw
  // of 0x80000000 gives 3.
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Multiply-shift: unbiased enough for game use and identical on every host.
  const std::uint64_t r = (static_cast<std::uint64_t>(G().Next()) * span) >> 32u;
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(r));
}

float Random::Value() {
  // 24 bits mapped onto [0, 1] with both ends reachable.
  return static_cast<float>(G().Next() >> 8u) / static_cast<float>((1u << 24u) - 1u);
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace Engine
