#pragma once
// BoxCollider: an axis-aligned box in its object's local frame. Scaling: the centre and the
// size are multiplied by the lossy scale, axis by axis (negative scales count by magnitude).
#include "engine/physics/Collider.h"

namespace Engine {

class BoxCollider final : public Collider {
 public:
  /// Centre in the object's local space (local units), default (0, 0, 0).
  Vector3 Center() const { return center; }
  void SetCenter(const Vector3& value);
  /// Full size along the local axes (local units), default (1, 1, 1); components must be >= 0.
  Vector3 Size() const { return size; }
  void SetSize(const Vector3& value);

 protected:
  ColliderShape ScaledShape(const Vector3& lossyScale) const override;

 private:
  Vector3 center{0, 0, 0};
  Vector3 size{1, 1, 1};
};

}  // namespace Engine
