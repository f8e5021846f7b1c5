#pragma once
// How Rigidbody::AddForce and its siblings interpret their vector.
#include <cstdint>

namespace Engine {

enum class ForceMode : std::int32_t {
  /// Newtons (mass x units/s²), applied over the next step: Δv = F / mass × dt.
  Force = 0,
  /// Units/s², mass ignored, applied over the next step: Δv = a × dt.
  Acceleration = 1,
  /// Newton seconds, applied at once: Δv = J / mass.
  Impulse = 2,
  /// Units/s, mass ignored, applied at once: Δv = v.
  VelocityChange = 3,
};

}  // namespace Engine
