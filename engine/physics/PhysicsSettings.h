#pragma once
// PhysicsSettings: the world's gravity and collision matrix, with their one default. Read from
// the settings asset (assets/Settings/Physics.json):
//   {
//     "gravity": [0, -9.81, 0],                 optional, world units/s²
//     "ignoredLayerPairs": [[8, 9], [9, 9]]     layer numbers 0..31; each pair stops touching
//   }
// Both keys are optional; a missing key keeps its default.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/physics/LayerCollisionMatrix.h"

namespace Engine {

struct PhysicsSettings {
  /// Units/s², default (0, −9.81, 0).
  Vector3 gravity{0, -9.81f, 0};
  /// Every layer collides by default.
  LayerCollisionMatrix matrix;

  /// How the defaults read in a log line.
  static constexpr const char* DEFAULTS_TEXT = "every layer collides, gravity (0, -9.81, 0)";

  /// The settings parsed from JSON text; on a bad document `error` says why and the result is
  /// empty.
  static std::optional<PhysicsSettings> Parse(std::string_view text, std::string* error);
};

}  // namespace Engine
