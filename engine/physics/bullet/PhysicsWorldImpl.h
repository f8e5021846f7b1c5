#pragma once
// PhysicsWorld::Impl: the Bullet side of the physics world. Private to engine/physics/.
//
// One step (PhysicsWorld::FixedStep) runs the stages in order; each stage lives in its own file:
//   scene sync       SceneSync.cpp       take up what the game changed; write poses back
//   kinematic moves  KinematicSweeps.cpp put moved kinematic bodies at their targets, sweep them
//   simulation       BulletWorld.cpp     one Bullet step with the engine's own integration
//   contact events   ContactEvents.cpp   gather the new pairs, dispatch them in a fixed order
// Bodies, shapes and the collision objects of static colliders and triggers are built in
// BodyBuilder.cpp, joints in Joints.cpp, queries answered in Queries.cpp.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletWorld.h"
#include "engine/physics/bullet/Convert.h"
#include "engine/physics/bullet/States.h"

namespace Engine {

namespace PhysicsDetail {

/// One collider met by a kinematic sweep.
struct SweepHit {
  btScalar fraction;
  ColliderState* mover;
  ColliderState* other;
  btVector3 point;
  btVector3 normal;  // from the other towards the mover
};

}  // namespace PhysicsDetail

struct PhysicsWorld::Impl : PhysicsDetail::BulletWorld {
  using BodyState = PhysicsDetail::BodyState;
  using ColliderState = PhysicsDetail::ColliderState;
  using JointState = PhysicsDetail::JointState;
  using SweepHit = PhysicsDetail::SweepHit;

  PhysicsWorld& owner;
  std::uint32_t nextId = 0;
  std::vector<std::unique_ptr<BodyState>> bodies;
  // WriteBack's and the interpolation's list of bodies, with their depth in the hierarchy.
  std::vector<std::pair<int, BodyState*>> writeOrder;
  // In enabling order; a disabled collider leaves an empty slot (its removal costs O(1)), and
  // the list is compacted once half of it is empty. Walks skip empty slots.
  std::vector<std::unique_ptr<ColliderState>> colliders;
  std::size_t emptySlots = 0;
  // The colliders whose binding Rebind must look at again (enabled, trigger or layer changed),
  // or all of them (rebindAll: a body enabled or disabled, the collision matrix changed), so
  // that enabling a collider costs O(1) however many there are.
  std::vector<ColliderState*> pendingBind;
  bool rebindAll = false;
  std::vector<std::unique_ptr<JointState>> joints;
  bool bindingsDirty = false;
  bool anyShapeDirty = false;
  // World::SceneVersion when the scene and the simulation last agreed (see Sync).
  std::uint64_t syncedVersion = PhysicsDetail::NO_VERSION;
  bool anyJointDirty = false;
  bool queriesSync = true;  // see PhysicsWorld::QueriesSyncScene
  bool dispatching = false;
  std::vector<std::uint64_t> touching;  // sorted pair keys touching after the previous step

  explicit Impl(PhysicsWorld& owner);
  ~Impl();

  const LayerCollisionMatrix& Matrix() const { return owner.settings.matrix; }
  const Vector3& Gravity() const { return owner.settings.gravity; }

  /// Binds colliders to bodies anew when anything was enabled, disabled or re-parented.
  void EnsureBound() {
    if (bindingsDirty) Rebind();
  }

  /// One step (see PhysicsWorld.h).
  void Step(float dt);

  // ---- body and shape building (BodyBuilder.cpp)

  /// The nearest enabled body on the collider's object or an ancestor.
  BodyState* DesiredBody(const Collider& c) const;
  void ApplyShape(ColliderState& c, const ColliderShape& d);
  /// A capsule turned to another axis needs another Bullet shape class.
  static bool NeedsNewShape(const ColliderState& c, const ColliderShape& d) {
    return d.kind == ColliderShape::Kind::Capsule && c.shape && c.capsuleAxis != d.axis;
  }
  /// The collider's shape frame in its body object's rigid frame (or its own object's frame).
  btTransform ColliderOffset(const ColliderState& c, const Transform* bodyTransform) const;
  /// The collider object's matrix in the body object's rigid (unscaled) frame, built from local
  /// values so that it does not change when the body moves.
  static Matrix4 RelativeMatrix(const Transform& t, const Transform& bodyTransform);
  /// The own collision object of a static collider or a trigger.
  void AddOwnObject(ColliderState& c);
  btTransform OwnObjectPose(const ColliderState& c) const {
    if (c.body) return BodyObjectPose(*c.body) * c.offset;
    return PhysicsDetail::ObjectFrame(c.collider->transform()) * c.offset;
  }
  /// Friction and bounce. Bullet combines two objects' friction as their product and their
  /// restitution likewise, so an object whose colliders all keep the default material carries
  /// the square root of its friction and no restitution: two such objects touch exactly as the
  /// default pair should, on Bullet's own path. An object with any other material (`custom`)
  /// has each of its contact points combined by the engine (CombineMaterials, BulletWorld.cpp).
  static void SetSurface(btCollisionObject& object, bool custom);
  /// SetSurface of a built body from its solid colliders' materials.
  void UpdateSurface(BodyState& b);
  /// A collider's material changed: its object's or its body's surface follows.
  void MaterialChanged(ColliderState& c);
  /// Wakes every body in contact with `object`: it is going away or moving, and a sleeping body
  /// resting on it must not stay floating.
  void WakeTouching(const btCollisionObject* object);
  void RemoveObject(ColliderState& c);
  btTransform BodyObjectPose(const BodyState& b) const {
    if (b.body) return b.body->getWorldTransform() * b.comFrame.inverse();
    return PhysicsDetail::ObjectFrame(b.rb->transform());
  }
  void RemoveBody(BodyState& b);
  std::vector<JointState*> JointsOf(const BodyState& b) const;
  /// Centre of mass frame of a body from its solid colliders.
  void ComputeMassFrame(BodyState& b);
  btCollisionShape* BodyShape(BodyState& b);
  /// Mass, inertia, kinematic flags and CCD radius of a built body.
  void UpdateMassProperties(BodyState& b);
  void ApplyGravity(BodyState& b);
  void BuildCompound(BodyState& b);
  bool UsesDirectShapeFor(const BodyState& b) const;
  std::uint32_t BodyGroup(const BodyState& b) const;
  std::uint32_t BodyMask(const BodyState& b) const;
  /// Builds the Bullet body of `b` afresh from its colliders (its contacts start over).
  void RebuildBody(BodyState& b);

  // ---- scene sync (SceneSync.cpp)

  void Rebind();
  /// `c`'s binding is to be looked at again at the next Rebind.
  void NeedsBinding(ColliderState& c) {
    if (!c.pendingBind) pendingBind.push_back(&c);
    c.pendingBind = true;
    bindingsDirty = true;
  }
  /// Every collider's binding is to be looked at again.
  void NeedsBindingAll() {
    rebindAll = true;
    bindingsDirty = true;
  }
  void AddCollider(std::unique_ptr<ColliderState> c);
  /// Frees `c`'s slot (and its place among the pending bindings).
  void RemoveCollider(ColliderState& c);
  int LiveColliderCount() const { return static_cast<int>(colliders.size() - emptySlots); }
  /// Takes up what the game changed since the last step (step 1; queries run it too).
  void Sync();
  /// A query's Sync, unless queries are made without it.
  void SyncForQuery() {
    if (queriesSync) Sync();
  }
  /// A solid collider of body `b` changed size or place: refresh the compound, centre of mass
  /// and inertia without removing the body (its contacts stay).
  void ShapeMoved(BodyState& b);
  void Teleport(BodyState& b, const btTransform& objectPose);
  /// Writes the poses of awake and moved bodies back to their transforms (step 5), parents
  /// before the bodies below them, so that the result does not depend on the enabling order.
  void WriteBack();

  // ---- interpolation of drawn poses (Interpolation.cpp)

  /// After a step's write-back: the poses interpolating bodies are drawn between.
  void RecordStepPoses();
  /// After the frame's fixed steps: interpolating bodies show the pose `alpha` (0..1) of the
  /// way from the previous step's pose to the last one's.
  void ShowInterpolated(float alpha);
  /// Before the frame's fixed steps: bodies showing a drawn pose go back to the simulated one,
  /// unless the game moved them meanwhile (then the step takes that up as a teleport).
  void RestoreSimulatedPoses();
  /// The depth in the hierarchy of a body's object.
  static int Depth(const BodyState& b);

  // ---- joints (Joints.cpp)

  void RemoveConstraint(JointState& j);
  void BuildJoints();

  // ---- kinematic moves and sweeps (KinematicSweeps.cpp)

  /// Puts kinematic bodies with a pending move at their targets; records pre-step velocities.
  void BeginMoves(float dt);
  /// Sweeps every moved kinematic body's colliders along its path (step 4).
  void Sweeps(std::vector<SweepHit>& hits);

  // ---- contact events (ContactEvents.cpp)

  struct Event;
  struct Side;
  /// Gathers the new contacts and trigger overlaps of this step and dispatches them (step 6).
  void DispatchEvents(const std::vector<SweepHit>& sweeps);
  void GatherEvents(const std::vector<SweepHit>& sweeps, std::vector<Event>& events);
  void Dispatch(std::vector<Event>& events);
  static bool Hears(Collider* c);
  static void Deliver(bool trigger, Side& side);

  // ---- queries (Queries.cpp)

  std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                    std::uint32_t layerMask, TriggerQuery triggers);
  std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                     std::uint32_t layerMask, TriggerQuery triggers);
  std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, std::uint32_t layerMask,
                                       TriggerQuery triggers);
};

}  // namespace Engine
