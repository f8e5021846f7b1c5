#pragma once
// SphereCollider: a sphere in its object's local frame. Scaling: the centre is multiplied by the
// lossy scale; the radius by the largest magnitude of its three components.
#include "engine/physics/Collider.h"

namespace Engine {

class SphereCollider final : public Collider {
 public:
  /// Centre in the object's local space (local units), default (0, 0, 0).
  Vector3 Center() const { return center; }
  void SetCenter(const Vector3& value);
  /// Radius (local units), default 0.5; must be >= 0.
  float Radius() const { return radius; }
  void SetRadius(float value);

 protected:
  ColliderShape ScaledShape(const Vector3& lossyScale) const override;

 private:
  Vector3 center{0, 0, 0};
  float radius = 0.5f;
};

}  // namespace Engine
