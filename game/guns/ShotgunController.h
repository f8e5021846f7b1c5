#pragma once
// ShotgunController: a spread of pellets per tap. A shot draws d uniformly from
// [bulletCountRange.x, bulletCountRange.y) (the lower bound when they are equal) and fires
// n = d + extraBulletCount pellets. Pellet i starts along the gun's forward direction, turns
// about the gun's right axis by an angle in [-30°, 30°] and, when i > d, about the gun's up axis
// by another such angle: every pellet spreads vertically, only those after index d sideways.
// The n rays are emitted as one array, then the n bullets, with consecutive indices.
#include "engine/core/Math.h"
#include "game/guns/GunController.h"

namespace Game {

class ShotgunController final : public GunController {
 public:
  /// Largest spread of a pellet about each axis, degrees.
  static constexpr float SPREAD_DEGREES = 30.0f;

  /// Template data: x = lower bound (included), y = upper bound (excluded) of d.
  Engine::Vector2 bulletCountRange{3, 6};
  /// Template data: pellets added to d.
  int extraBulletCount = 2;

  Data::GunType GunType() const override { return Data::GunType::Shotgun; }
  void SpawnBullet() override;
};

}  // namespace Game
