/*
 * Stores the hinge's limits and reports each change to the base joint; angles set while useLimits
 * is false are still kept.
 */
#include "engine/physics/HingeJoint.h"

#include <cassert>

namespace Engine {

void HingeJoint::SetUseLimits(bool value) {
  useLimits = value;
  ParametersChanged();
}

void HingeJoint::SetLimits(float minDegrees, float maxDegrees) {
  assert(minDegrees <= maxDegrees && minDegrees >= -180 && maxDegrees <= 180 && "hinge limits out of range");
  minAngle = minDegrees;
  maxAngle = maxDegrees;
  ParametersChanged();
}

}  // namespace Engine
