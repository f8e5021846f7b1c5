// Joints: Bullet constraints built from HingeJoint and ConeTwistJoint at the bodies' current
// poses.
#include <cmath>

#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/bullet/PhysicsWorldImpl.h"

namespace Engine {

using namespace PhysicsDetail;

// Takes the constraint out of the world before freeing it, as the world keeps a plain pointer. The
// joint is left dirty, so a later BuildJoints makes it again if it still exists.
void PhysicsWorld::Impl::RemoveConstraint(JointState& j) {
  if (j.constraint) {
    dynamics.removeConstraint(j.constraint.get());
    j.constraint.reset();
  }
  j.a = j.b = nullptr;
  j.dirty = true;
  anyJointDirty = true;
}

void PhysicsWorld::Impl::BuildJoints() {
  anyJointDirty = false;
  for (auto& jp : joints) {
    JointState& j = *jp;
    if (!j.dirty) continue;
    if (j.constraint) RemoveConstraint(j);
    Joint& joint = *j.joint;
    Rigidbody* own = joint.GetComponent<Rigidbody>();
    Rigidbody* other = joint.ConnectedBody();
    // Without a built body on its own object, or on a connected one if given, the joint stays
    // dirty and waits.
    if (!own || !own->state || !own->state->body) continue;
    if (other && (!other->state || !other->state->body)) continue;
    j.a = own->state;
    j.b = other ? other->state : nullptr;
    const Transform& t = joint.transform();
    const Vector3 anchorWorld = t.TransformPoint(joint.anchor);
    const Vector3 x = glm::normalize(t.TransformDirection(joint.axis));
    Vector3 y(0, 1, 0);
    if (auto* cone = dynamic_cast<ConeTwistJoint*>(&joint)) y = t.TransformDirection(cone->SwingAxis());
    // Removes the part of y along x, leaving it perpendicular to the axis.
    y = y - x * glm::dot(x, y);
    // When y was parallel to the axis nothing is left, so another direction is chosen. For x = (0,
    // 1, 0), y becomes (1, 0, 0) and z becomes (0, 0, -1).
    if (glm::length(y) < 1e-4f) y = std::abs(x.y) < 0.9f ? Vector3(0, 1, 0) - x * x.y : Vector3(1, 0, 0) - x * x.x;
    y = glm::normalize(y);
    const Vector3 z = glm::cross(x, y);
    // btMatrix3x3 takes its values row by row, so x, y and z end up as the columns.
    btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    const btTransform frameWorld(basis, ToBt(anchorWorld));
    btRigidBody& ba = *j.a->body;
    const btTransform frameA = ba.getWorldTransform().inverse() * frameWorld;
    if (auto* hinge = dynamic_cast<HingeJoint*>(&joint)) {
      // Bullet's hinge turns about the frame's z axis: rotate the frame so z = axis.
      const btMatrix3x3 hingeBasis(y.x, z.x, x.x, y.y, z.y, x.y, y.z, z.z, x.z);
      const btTransform hw(hingeBasis, ToBt(anchorWorld));
      const btTransform ha = ba.getWorldTransform().inverse() * hw;
      btRigidBody& bb = j.b ? *j.b->body : btTypedConstraint::getFixedBody();
      // Both frames come from the same world frame, so the bodies' pose at building time is the
      // hinge's zero angle, from which the limits count.
      const btTransform hb = bb.getWorldTransform().inverse() * hw;
      auto c = std::make_unique<btHingeConstraint>(ba, bb, ha, hb);
      if (hinge->UseLimits()) c->setLimit(hinge->MinAngle() * Mathf::Deg2Rad, hinge->MaxAngle() * Mathf::Deg2Rad);
      j.constraint = std::move(c);
    } else if (auto* cone = dynamic_cast<ConeTwistJoint*>(&joint)) {
      // A joint to the world ties to Bullet's fixed body, whose frame is the world's.
      btRigidBody& bb = j.b ? *j.b->body : btTypedConstraint::getFixedBody();
      const btTransform frameB = bb.getWorldTransform().inverse() * frameWorld;
      auto c = std::make_unique<btConeTwistConstraint>(ba, bb, frameA, frameB);
      c->setLimit(cone->Swing1Limit() * Mathf::Deg2Rad, cone->Swing2Limit() * Mathf::Deg2Rad,
                  cone->TwistLimit() * Mathf::Deg2Rad);
      j.constraint = std::move(c);
    } else {
      continue;
    }
    // Bullet's flag means "disable collisions between the linked bodies", hence the negation.
    dynamics.addConstraint(j.constraint.get(), !joint.enableCollision);
    // A sleeping body would not respond to the new constraint until something else woke it.
    ba.activate(true);
    if (j.b) j.b->body->activate(true);
    j.dirty = false;
  }
  // Joints skipped above are still dirty; raising the flag gets them tried again.
  for (auto& jp : joints)
    if (jp->dirty) anyJointDirty = true;
}

}  // namespace Engine
