/*
 * Box arithmetic that works through the min and max corners and stores the result as centre and
 * half size.
 */
#include "engine/render/Bounds.h"

#include <cmath>

namespace Engine {

// Corners must be ordered on each axis, or extents turn negative. (0,0,0) and (4,2,2) give centre
// (2,1,1) and extents (2,1,1).
Bounds Bounds::FromMinMax(const Vector3& min, const Vector3& max) {
  Bounds b;
  b.center = (min + max) * 0.5f;
  b.extents = (max - min) * 0.5f;
  return b;
}

void Bounds::Encapsulate(const Vector3& point) { *this = FromMinMax(glm::min(Min(), point), glm::max(Max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
  *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

bool Bounds::Contains(const Vector3& p) const {
  const Vector3 lo = Min(), hi = Max();
  return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
  const Vector3 a0 = Min(), a1 = Max(), b0 = o.Min(), b1 = o.Max();
  return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

Bounds Bounds::Transformed(const Matrix4& m) const {
  // Centre goes through the matrix; the extents through its absolute linear part.
  const Vector3 c = Vector3(m * Vector4(center, 1.0f));
  // Absolute values keep opposite signs from cancelling: extents (2,1,1) turned 90 degrees about z
  // become (1,2,1).
  Vector3 e(0);
  for (int col = 0; col < 3; ++col)
    for (int row = 0; row < 3; ++row) e[row] += std::fabs(m[col][row]) * extents[col];
  Bounds b;
  b.center = c;
  b.extents = e;
  return b;
}

}  // namespace Engine
