/*
 * Keeps the capsule's local parameters and scales them into a shape on request. A setter given the
 * current value returns early, so the shape is not marked dirty for nothing.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace Engine {

void CapsuleCollider::SetCenter(const Vector3& value) {
  if (value == center) return;
  center = value;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float value) {
  assert(value >= 0 && "capsule radius must not be negative");
  if (value == radius) return;
  radius = value;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
  assert(value >= 0 && "capsule height must not be negative");
  if (value == height) return;
  height = value;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(Direction value) {
  if (value == direction) return;
  direction = value;
  ShapeChanged();
}

ColliderShape CapsuleCollider::ScaledShape(const Vector3& lossyScale) const {
  const Vector3 a = glm::abs(lossyScale);
  const int axis = static_cast<int>(direction);
  // The remainder picks the two axes across the capsule: for Y (1) they are 2 and 0.
  const float radialScale = std::max(a[(axis + 1) % 3], a[(axis + 2) % 3]);
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.center = center * lossyScale;
  s.axis = axis;
  s.radius = radius * radialScale;
  // Height 2 and radius 0.5 at scale 1 leave 1 - 0.5 = 0.5; a height below the diameter would go
  // negative and is held at 0.
  s.halfHeight = std::max(0.0f, height * a[axis] * 0.5f - s.radius);
  return s;
}

}  // namespace Engine
