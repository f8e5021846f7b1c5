/*
 * Keeps a sphere's local centre and radius, calling ShapeChanged only when a set value really
 * differs. ScaledShape derives the scaled sphere from both: radius 0.5 under scale (1, -3, 2)
 * becomes 1.5, because magnitudes are compared.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace Engine {

void SphereCollider::SetCenter(const Vector3& value) {
  if (value == center) return;
  center = value;
  ShapeChanged();
}

void SphereCollider::SetRadius(float value) {
  assert(value >= 0 && "sphere radius must not be negative");
  if (value == radius) return;
  radius = value;
  ShapeChanged();
}

ColliderShape SphereCollider::ScaledShape(const Vector3& lossyScale) const {
  const Vector3 a = glm::abs(lossyScale);
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  s.center = center * lossyScale;
  s.radius = radius * std::max({a.x, a.y, a.z});
  return s;
}

}  // namespace Engine
