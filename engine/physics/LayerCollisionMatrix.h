#pragma once
// LayerCollisionMatrix: which of the 32 physics layers touch each other (symmetric). Every pair
// collides by default. Read from the settings asset (assets/Settings/Physics.json):
//   {
//     "gravity": [0, -9.81, 0],                 optional, world units/s²
//     "ignoredLayerPairs": [[8, 9], [9, 9]]     layer numbers 0..31; each pair stops touching
//   }
// Both keys are optional. A layer pair that is ignored makes no contacts, no trigger events and
// no physical response; queries are filtered by their own masks, never by this matrix.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace Engine {

class LayerCollisionMatrix {
 public:
  static constexpr int LAYER_COUNT = 32;

  /// Every layer touches every layer.
  LayerCollisionMatrix();

  bool Collides(int layerA, int layerB) const;
  void SetCollides(int layerA, int layerB, bool collides);
  /// Bit k set when `layer` touches layer k.
  std::uint32_t Mask(int layer) const;

  /// The settings parsed from JSON text; on a bad document `error` says why and the result is
  /// empty.
  struct Settings;
  static std::optional<Settings> Parse(std::string_view json, std::string* error);

  friend bool operator==(const LayerCollisionMatrix&, const LayerCollisionMatrix&) = default;

 private:
  std::array<std::uint32_t, LAYER_COUNT> masks;
};

struct LayerCollisionMatrix::Settings {
  LayerCollisionMatrix matrix;
  Vector3 gravity{0, -9.81f, 0};
};

}  // namespace Engine
