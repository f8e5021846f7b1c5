#pragma once
// Laser: the aiming beam of the guns with a sight. Every physics step it casts a ray from its
// object along its forward axis, at most maxLength long, against Default, TransparentFX, Things,
// FinishBox and Person (mask 7171), and stretches its object's local z scale to the distance of
// the hit, or to NO_HIT_LENGTH when nothing is hit (whatever maxLength is). The beam model is
// one unit long along +z. The beam only shows: its ray is an observer's
// (PhysicsWorld::ObserverQueries), seeing the world as the last step left it and changing
// nothing the next step computes.
#include "engine/core/Component.h"

namespace Game {

class Laser final : public Engine::Component {
 public:
  /// The beam's length when the ray hits nothing.
  static constexpr float NO_HIT_LENGTH = 100.0f;
  /// The layers the beam stops at.
  static constexpr int LAYER_MASK = 7171;

  /// Template data: the reach of the ray (world units).
  float maxLength = 100.0f;

  void FixedUpdate() override;
};

}  // namespace Game
