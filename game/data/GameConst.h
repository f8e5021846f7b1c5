#pragma once
// Constants of the game's flight.
namespace Game::Data {

struct GameConst {
  /// Number of recent shot velocities each gun keeps for its stuck test.
  static constexpr int GunStuckReleaseCount = 2;
  /// Vertical acceleration in units/s² (along +y); the guns scale it by GravityMultiplier.
  static constexpr float Gravity = -9.81f;
};

}  // namespace Game::Data
