#pragma once
// HingeJoint: the two bodies turn about one axis (Joint::Axis, through Joint::Anchor), with
// optional angle limits. The angle is 0 at the poses the joint was built from and grows with a
// right-handed turn of this body about the axis relative to the connected body.
#include "engine/physics/Joint.h"

namespace Engine {

class HingeJoint final : public Joint {
 public:
  /// Whether the limits apply (default false: free turning).
  bool UseLimits() const { return useLimits; }
  void SetUseLimits(bool value);
  /// Lowest and highest angle in degrees, min <= max, each within [-180, 180].
  float MinAngle() const { return minAngle; }
  float MaxAngle() const { return maxAngle; }
  void SetLimits(float minDegrees, float maxDegrees);

 private:
  bool useLimits = false;
  float minAngle = -90;
  float maxAngle = 90;
};

}  // namespace Engine
