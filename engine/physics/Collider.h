#pragma once
// Collider: a collision shape on a GameObject, the base of BoxCollider, SphereCollider and
// CapsuleCollider.
//
// Which body a collider belongs to: the nearest enabled Rigidbody on its own object or an
// ancestor. Several colliders under one body (through the hierarchy) form one compound shape
// that moves with that body. A collider with no body is static: it stays where its transform
// is and follows the transform when the transform is moved (taken up at the next step or query).
//
// The shape is scaled by the transform's lossy (world) scale: see each shape for how.
// The collider's layer is its object's layer (GameObject::Layer, 0..31); the collision
// matrix of PhysicsWorld says which layers touch.
//
// Triggers: a trigger collider has no physical response. It reports OnTriggerEnter, once per
// entry, when a collider overlaps it and at least one of the two has a body (dynamic or
// kinematic). Solid colliders report OnCollisionEnter, once per new contact, for pairs where at
// least one side has a body.
//
// Surface: each collider has a PhysicsMaterial (friction 0.6, no bounce, averaged, until set);
// the two materials at a contact are combined by their rules (see PhysicsMaterial). A change
// applies to contacts from the next step.
//
// Events are gathered during a physics step and dispatched right after it (see PhysicsWorld for
// the order). Both sides hear: the component hooks of every live component of the collider's
// object, then those of the body's object when that is another object, then the collider's
// streams, then the body's streams. Disabling the component (or deactivating its object)
// removes the collider from the simulation.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/streams/Observable.h"
#include "engine/streams/Subject.h"

namespace Engine {

struct Collision;
class Rigidbody;
class PhysicsWorld;
namespace PhysicsDetail {
struct ColliderState;
}

/// A collider's shape in world units, in the frame of its object without scale.
struct ColliderShape {
  enum class Kind : std::int32_t { Box, Sphere, Capsule };
  Kind kind = Kind::Box;
  /// Shape centre in the object's unscaled frame (the collider's centre times the lossy scale).
  Vector3 center{0, 0, 0};
  /// Box: half the size along each axis.
  Vector3 halfExtents{0.5f, 0.5f, 0.5f};
  /// Sphere and capsule radius.
  float radius = 0.5f;
  /// Capsule: half the length of the straight part between the two caps.
  float halfHeight = 0;
  /// Capsule: 0 = x, 1 = y, 2 = z axis of the object.
  int axis = 1;

  friend bool operator==(const ColliderShape&, const ColliderShape&) = default;
};

class Collider : public Component {
 public:
  ~Collider() override;

  /// A trigger reports overlaps and never pushes or is pushed.
  bool IsTrigger() const { return isTrigger; }
  void SetIsTrigger(bool value);

  /// The surface of this collider (see PhysicsMaterial); values out of range are clamped.
  const PhysicsMaterial& Material() const { return material; }
  void SetMaterial(const PhysicsMaterial& value);

  /// The body this collider moves with, or nullptr when it is static (or not simulated).
  Rigidbody* AttachedRigidbody() const;

  /// The shape in world units, from the current lossy scale of the transform.
  ColliderShape WorldShape() const;

  /// This collider's contact-enter events, emitted after the component hooks (see above).
  Observable<Collision> OnCollisionEnterStream() const;
  /// The other collider of each trigger-enter event of this collider, after the hooks.
  Observable<Ref<Collider>> OnTriggerEnterStream() const { return triggerEnterSubject.AsObservable(); }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Collider();
  /// The shape for a given lossy scale.
  virtual ColliderShape ScaledShape(const Vector3& lossyScale) const = 0;
  /// Tells the physics world that the shape's parameters changed.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  bool isTrigger = false;
  PhysicsMaterial material;
  PhysicsWorld* physics = nullptr;
  PhysicsDetail::ColliderState* state = nullptr;
  // Made with the collider: Collision is only declared here.
  std::unique_ptr<Subject<Collision>> collisionEnterSubject;
  Subject<Ref<Collider>> triggerEnterSubject;
};

}  // namespace Engine
