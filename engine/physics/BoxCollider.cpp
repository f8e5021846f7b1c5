/*
 * Setters store a changed box parameter and report it through ShapeChanged; ScaledShape combines
 * the stored values with a scale into a shape in world units.
 */
#include "engine/physics/BoxCollider.h"

#include <cassert>

namespace Engine {

void BoxCollider::SetCenter(const Vector3& value) {
  if (value == center) return;
  center = value;
  ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& value) {
  assert(value.x >= 0 && value.y >= 0 && value.z >= 0 && "box size must not be negative");
  if (value == size) return;
  size = value;
  ShapeChanged();
}

ColliderShape BoxCollider::ScaledShape(const Vector3& lossyScale) const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.center = center * lossyScale;
  // Size (2, 1, 1) under scale (-3, 1, 1) gives half extents (3, 0.5, 0.5).
  s.halfExtents = glm::abs(size * lossyScale) * 0.5f;
  return s;
}

}  // namespace Engine
