#include "engine/render/TwoBoneIk.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace Engine {

namespace {

float AngleBetween(const Vector3& a, const Vector3& b) {
  return Mathf::Acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f));
}

// The rotation turning direction a onto direction b (both non-zero).
Quaternion FromTo(const Vector3& a, const Vector3& b) {
  const Vector3 na = glm::normalize(a), nb = glm::normalize(b);
  const float d = glm::dot(na, nb);
  if (d > 0.999999f) return Quaternion(1, 0, 0, 0);
  if (d < -0.999999f) {
    Vector3 axis = glm::cross(na, Vector3(1, 0, 0));
    if (glm::length(axis) < 1e-4f) axis = glm::cross(na, Vector3(0, 1, 0));
    return AngleAxisRadians(Mathf::PI, glm::normalize(axis));
  }
  return AngleAxisRadians(Mathf::Acos(d), glm::normalize(glm::cross(na, nb)));
}

}  // namespace

void TwoBoneIk::Solve(Transform& root, Transform& middle, Transform& end, const Vector3& goalIn, float weight,
                      const Vector3& bendHint) {
  weight = Mathf::Clamp01(weight);
  if (weight <= 0) return;
  const Vector3 a = root.Position(), b = middle.Position(), c = end.Position();
  const Vector3 goal = glm::mix(c, goalIn, weight);
  const float lab = glm::length(b - a), lbc = glm::length(c - b);
  if (lab < 1e-6f || lbc < 1e-6f) return;
  const float eps = 1e-4f;
  const float lat = std::clamp(glm::length(goal - a), std::fabs(lab - lbc) + eps, lab + lbc - eps);

  // Middle joint: make the angle at b what a reach of `lat` needs.
  const float current = AngleBetween(a - b, c - b);
  const float wanted = Mathf::Acos(std::clamp((lab * lab + lbc * lbc - lat * lat) / (2 * lab * lbc), -1.0f, 1.0f));
  Vector3 axis = glm::cross(c - b, a - b);
  if (glm::length(axis) < 1e-6f) {
    // Straight arm: bend in the plane of the arm and the hint.
    axis = glm::cross(c - a, bendHint);
    if (glm::length(axis) < 1e-6f) axis = glm::cross(c - a, Vector3(0, 0, 1));
    axis = -axis;
  }
  axis = glm::normalize(axis);
  // Turning c - b about axis (= (c - b) x (a - b)) by a positive angle brings it towards a - b.
  middle.SetRotation(AngleAxisRadians(current - wanted, axis) * middle.Rotation());

  // Root: swing the whole chain so that the end points at the goal.
  const Vector3 reach = end.Position() - a, toGoal = goal - a;
  if (glm::length(reach) > 1e-6f && glm::length(toGoal) > 1e-6f)
    root.SetRotation(FromTo(reach, toGoal) * root.Rotation());
}

}  // namespace Engine
