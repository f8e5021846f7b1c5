#pragma once
// The game's one random generator (PCG32), the same sequence on every host for one seed.
// The seed comes from --seed or, when none is given, from the clock at start.
#include <cstdint>

namespace Engine {

class Random {
 public:
  static void InitState(std::uint64_t seed);
  static std::uint64_t Seed();
  /// Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  /// Float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  /// Float in [0, 1].
  static float Value();
  /// 32 random bits.
  static std::uint32_t NextUInt();
};

}  // namespace Engine
