/*
 * Stores the swing axis and the limits, kept in degrees, and hands each change to
 * Joint::ParametersChanged.
 */
#include "engine/physics/ConeTwistJoint.h"

#include <cassert>

namespace Engine {

void ConeTwistJoint::SetSwingAxis(const Vector3& value) {
  // A zero vector has no direction, and normalising it would divide by zero.
  assert(glm::length(value) > 0 && "swing axis must not be zero");
  swingAxis = glm::normalize(value);
  ParametersChanged();
}

void ConeTwistJoint::SetLimits(float swing1Degrees, float swing2Degrees, float twistDegrees) {
  assert(swing1Degrees >= 0 && swing1Degrees <= 180 && swing2Degrees >= 0 && swing2Degrees <= 180 &&
         twistDegrees >= 0 && twistDegrees <= 180 && "cone-twist limits out of range");
  swing1 = swing1Degrees;
  swing2 = swing2Degrees;
  twist = twistDegrees;
  ParametersChanged();
}

}  // namespace Engine
