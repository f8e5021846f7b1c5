#pragma once
// Collision: what one side of a new contact hears (Component::OnCollisionEnter, the
// OnCollisionEnterStream of Collider and Rigidbody). Each side gets its own copy, seen from that
// side: `collider` is always the other collider and every normal points from the other
// collider towards this one.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

struct ContactPoint {
  /// World position of the contact, on the other collider's surface (world units).
  Vector3 point{0, 0, 0};
  /// Unit normal, pointing from the other collider towards this one.
  Vector3 normal{0, 1, 0};
  /// Distance between the surfaces along the normal: negative when they overlap (units).
  float separation = 0;
};

struct Collision {
  /// The other collider.
  Ref<Collider> collider;
  /// The other collider's object.
  Ref<GameObject> gameObject;
  /// The body the other collider moves with; empty when it is static.
  Ref<Rigidbody> rigidbody;
  /// This side's collider (a child collider of a body names itself here).
  Ref<Collider> thisCollider;
  /// Velocity of this side's body minus the other's, both as they were at the start of the
  /// step (kinematic bodies: their move over the step divided by its length; static: zero).
  Vector3 relativeVelocity{0, 0, 0};
  /// At least one point. For a kinematic body's move the first point is where its shape first
  /// touched the other collider along its path; further points come from the contact at the end
  /// of the step.
  std::vector<ContactPoint> contacts;

  int ContactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
};

}  // namespace Engine
