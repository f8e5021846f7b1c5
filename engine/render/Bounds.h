#pragma once
// Bounds: an axis-aligned box given by its centre and half size (extents), in whatever space
// its owner says (a mesh's local space, or world space for a renderer's WorldBounds()).
#include "engine/core/Math.h"

namespace Engine {

class Bounds {
 public:
  Bounds() = default;
  /// `size` is the full size; extents are half of it.
  Bounds(const Vector3& center, const Vector3& size) : center(center), extents(size * 0.5f) {}
  static Bounds FromMinMax(const Vector3& min, const Vector3& max);

  Vector3 Center() const { return center; }
  void SetCenter(const Vector3& value) { center = value; }
  Vector3 Extents() const { return extents; }
  void SetExtents(const Vector3& value) { extents = value; }
  Vector3 Size() const { return extents * 2.0f; }
  void SetSize(const Vector3& value) { extents = value * 0.5f; }
  Vector3 Min() const { return center - extents; }
  Vector3 Max() const { return center + extents; }

  /// Grows the box to hold the point (or the other box).
  void Encapsulate(const Vector3& point);
  void Encapsulate(const Bounds& other);
  /// Inclusive of the faces.
  bool Contains(const Vector3& point) const;
  bool Intersects(const Bounds& other) const;
  /// The axis-aligned box around this box carried through `matrix` (e.g. local to world).
  Bounds Transformed(const Matrix4& matrix) const;

 private:
  Vector3 center{0, 0, 0};
  Vector3 extents{0, 0, 0};
};

}  // namespace Engine
