#pragma once
// CapsuleCollider: a cylinder with hemispherical caps along one local axis. Scaling: the centre
// is multiplied by the lossy scale, the height by the scale along the capsule's axis and the
// radius by the larger of the two other scale components (magnitudes). A height below twice
// the radius makes a sphere.
#include "engine/physics/Collider.h"

namespace Engine {

class CapsuleCollider final : public Collider {
 public:
  enum class Direction : int { X = 0, Y = 1, Z = 2 };

  /// Centre in the object's local space (local units), default (0, 0, 0).
  Vector3 Center() const { return center; }
  void SetCenter(const Vector3& value);
  /// Radius of the caps and the cylinder (local units), default 0.5; must be >= 0.
  float Radius() const { return radius; }
  void SetRadius(float value);
  /// Full length from cap tip to cap tip (local units), default 2; must be >= 0.
  float Height() const { return height; }
  void SetHeight(float value);
  /// The local axis the capsule lies along, default Y.
  Direction GetDirection() const { return direction; }
  void SetDirection(Direction value);

 protected:
  ColliderShape ScaledShape(const Vector3& lossyScale) const override;

 private:
  Vector3 center{0, 0, 0};
  float radius = 0.5f;
  float height = 2.0f;
  Direction direction = Direction::Y;
};

}  // namespace Engine
