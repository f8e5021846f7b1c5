#pragma once
// TwoBoneIk: the analytic solver for a chain of two bones (upper arm, forearm, hand). It
// bends the middle joint so that the chain's reach matches the distance to the goal (law of
// cosines) in the plane the arm already bends in, then turns the root so that the hand
// points at the goal. Goals out of reach are approached as far as the chain stretches.
#include "engine/core/Math.h"

namespace Engine {

class Transform;

class TwoBoneIk {
 public:
  /// Moves `end` towards `goal` (world space) by `weight` (0..1) by rotating `root` and
  /// `middle`; `end` must be a descendant of `middle`, `middle` of `root`. `bendHint` is the
  /// world direction the middle joint bends towards when the arm is straight.
  static void Solve(Transform& root, Transform& middle, Transform& end, const Vector3& goal, float weight,
                    const Vector3& bendHint = Vector3(0, -1, 0));
};

}  // namespace Engine
