#pragma once
// LayerCollisionMatrix: which of the 32 physics layers touch each other (symmetric). Every pair
// collides by default. Part of PhysicsSettings, read from the settings asset (see there). A
// layer pair that is ignored makes no contacts, no trigger events and no physical response;
// queries are filtered by their own masks, never by this matrix.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

struct PhysicsSettings;

class LayerCollisionMatrix {
 public:
  static constexpr int LAYER_COUNT = 32;

  /// Every layer touches every layer.
  LayerCollisionMatrix();

  bool Collides(int layerA, int layerB) const;
  void SetCollides(int layerA, int layerB, bool collides);
  /// Bit k set when `layer` touches layer k.
  std::uint32_t Mask(int layer) const;

  /// The whole settings document (PhysicsSettings::Parse).
  using Settings = PhysicsSettings;
  static std::optional<PhysicsSettings> Parse(std::string_view text, std::string* error);

  friend bool operator==(const LayerCollisionMatrix&, const LayerCollisionMatrix&) = default;

 private:
  std::array<std::uint32_t, LAYER_COUNT> masks;
};

}  // namespace Engine
