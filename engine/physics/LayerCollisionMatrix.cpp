/*
 * Keeps the table as one 32-bit word per layer, where bit k of word a says that a touches k.
 * SetCollides writes both words of a pair, so a lookup may start from either side.
 */
#include "engine/physics/LayerCollisionMatrix.h"

#include <cassert>

#include "engine/physics/PhysicsSettings.h"

namespace Engine {

LayerCollisionMatrix::LayerCollisionMatrix() { masks.fill(0xffffffffu); }

bool LayerCollisionMatrix::Collides(int a, int b) const {
  assert(a >= 0 && a < LAYER_COUNT && b >= 0 && b < LAYER_COUNT && "layers are 0..31");
  return (masks[static_cast<size_t>(a)] >> b) & 1u;
}

void LayerCollisionMatrix::SetCollides(int a, int b, bool collides) {
  assert(a >= 0 && a < LAYER_COUNT && b >= 0 && b < LAYER_COUNT && "layers are 0..31");
  const auto ua = static_cast<size_t>(a), ub = static_cast<size_t>(b);
  if (collides) {
    masks[ua] |= 1u << b;
    masks[ub] |= 1u << a;
  } else {
    // With a = 8 and b = 9 this clears bit 9 of word 8, and the next line bit 8 of word 9. With a
    // == b both lines clear the same bit.
    masks[ua] &= ~(1u << b);
    masks[ub] &= ~(1u << a);
  }
}

std::uint32_t LayerCollisionMatrix::Mask(int layer) const {
  assert(layer >= 0 && layer < LAYER_COUNT && "layers are 0..31");
  return masks[static_cast<size_t>(layer)];
}

std::optional<PhysicsSettings> LayerCollisionMatrix::Parse(std::string_view text, std::string* error) {
  return PhysicsSettings::Parse(text, error);
}

}  // namespace Engine
