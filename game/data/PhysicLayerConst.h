#pragma once
// Bit masks of the physics layers: layer k has mask 2^k.
#include <cstdint>

namespace Game::Data {

struct PhysicLayerConst {
  static constexpr std::int32_t Default = 1 << 0;
  static constexpr std::int32_t TransparentFX = 1 << 1;
  static constexpr std::int32_t Player = 1 << 8;
  static constexpr std::int32_t Bullet = 1 << 9;
  static constexpr std::int32_t Things = 1 << 10;
  static constexpr std::int32_t FinishBox = 1 << 11;
  static constexpr std::int32_t Person = 1 << 12;
  static constexpr std::int32_t Attack = 1 << 13;
  static constexpr std::int32_t PlayerHead = 1 << 14;
  static constexpr std::int32_t LevelCrossSectionArea = 1 << 15;
};

}  // namespace Game::Data
