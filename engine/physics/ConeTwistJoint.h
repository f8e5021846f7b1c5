#pragma once
// ConeTwistJoint: a ball joint at Joint::Anchor whose twist axis (Joint::Axis) may swing inside
// an elliptic cone and twist about itself within limits; a shoulder or a hip of a ragdoll.
// Frame: x = Axis, y = SwingAxis (made perpendicular to Axis), z = x × y. Swing1 limits the turn
// of the twist axis about z (towards y), Swing2 the turn about y (towards z), Twist the turn
// about x. Limits are half-angles in degrees, 0..180.
#include "engine/physics/Joint.h"

namespace Engine {

class ConeTwistJoint final : public Joint {
 public:
  /// Second axis in this object's local space, default (0, 1, 0).
  Vector3 SwingAxis() const { return swingAxis; }
  void SetSwingAxis(const Vector3& value);
  float Swing1Limit() const { return swing1; }
  float Swing2Limit() const { return swing2; }
  float TwistLimit() const { return twist; }
  void SetLimits(float swing1Degrees, float swing2Degrees, float twistDegrees);

 private:
  Vector3 swingAxis{0, 1, 0};
  float swing1 = 45;
  float swing2 = 45;
  float twist = 20;
};

}  // namespace Engine
