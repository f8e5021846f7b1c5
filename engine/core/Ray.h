#pragma once
// Ray: an origin and a unit direction in world space. Made by cameras (ScreenPointToRay) and
// read by physics queries.
#include <glm/geometric.hpp>

#include "engine/core/Math.h"

namespace Engine {

struct Ray {
  Ray() = default;
  /// `direction` is normalised here; a zero direction stays zero.
  Ray(const Vector3& origin, const Vector3& direction)
      : origin(origin), direction(glm::length(direction) > 0 ? glm::normalize(direction) : direction) {}

  Vector3 origin{0, 0, 0};
  /// Unit length (or zero for a degenerate ray).
  Vector3 direction{0, 0, 1};

  /// The point `distance` world units along the ray.
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace Engine
