/*
 * Derives a mesh's box and normals from its vertex and index arrays, and empties it.
 */
#include "engine/render/Mesh.h"

#include <glm/geometric.hpp>

namespace Engine {

void Mesh::RecalculateBounds() {
  if (positions.empty()) {
    bounds = Bounds();
    return;
  }
  Vector3 lo = positions[0], hi = positions[0];
  for (const Vector3& p : positions) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  bounds = Bounds::FromMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
  normals.assign(positions.size(), Vector3(0));
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const Vector3& a = positions[indices[i]];
    const Vector3& b = positions[indices[i + 1]];
    const Vector3& c = positions[indices[i + 2]];
    // Left unnormalised: its length is twice the triangle's area, so large triangles weigh more in
    // a shared vertex's sum.
    const Vector3 n = glm::cross(b - a, c - a);
    for (size_t k = 0; k < 3; ++k) normals[indices[i + k]] += n;
  }
  for (Vector3& n : normals) {
    const float len = glm::length(n);
    // A vertex that no triangle uses, or whose normals cancel out, has no direction to normalise
    // and gets up.
    n = len > 0 ? n / len : Vector3(0, 1, 0);
  }
  MarkModified();
}

void Mesh::Clear() {
  positions.clear();
  normals.clear();
  colors.clear();
  uvs.clear();
  indices.clear();
  bounds = Bounds();
  MarkModified();
}

}  // namespace Engine
