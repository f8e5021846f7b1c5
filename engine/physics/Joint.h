#pragma once
// Joint: ties the Rigidbody on its own object to a connected body (or to the world when there
// is none), at an anchor point. The base of HingeJoint and ConeTwistJoint.
//
// The joint takes its frames from the two bodies' poses when it is enabled (or when either body
// is rebuilt); changing a parameter rebuilds it from the current poses. Jointed bodies do not
// collide with each other unless EnableCollision is set.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Engine {

class Rigidbody;
class PhysicsWorld;
namespace PhysicsDetail {
struct JointState;
}

class Joint : public Component {
 public:
  ~Joint() override;

  /// The other body; nullptr ties this body to a fixed point of the world.
  Rigidbody* ConnectedBody() const;
  void SetConnectedBody(Rigidbody* body);
  /// Anchor in this object's local space (local units, scaled by the transform).
  Vector3 Anchor() const { return anchor; }
  void SetAnchor(const Vector3& value);
  /// Main axis in this object's local space (normalised when set), default (1, 0, 0).
  Vector3 Axis() const { return axis; }
  void SetAxis(const Vector3& value);
  /// Whether the two bodies still collide with each other (default false).
  bool EnableCollision() const { return enableCollision; }
  void SetEnableCollision(bool value);

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Joint() = default;
  /// Rebuilds the constraint with the current parameters.
  void ParametersChanged();

 private:
  friend class PhysicsWorld;
  Ref<Rigidbody> connectedBody;
  Vector3 anchor{0, 0, 0};
  Vector3 axis{1, 0, 0};
  bool enableCollision = false;
  PhysicsWorld* physics = nullptr;
  PhysicsDetail::JointState* state = nullptr;
};

}  // namespace Engine
