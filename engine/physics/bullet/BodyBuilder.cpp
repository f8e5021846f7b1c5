// Body and shape building: Bullet shapes from the colliders' world shapes, compound shapes and
// mass properties of bodies, and the own collision objects of static colliders and triggers.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Joint.h"
#include "engine/physics/bullet/PhysicsWorldImpl.h"

namespace Engine {

using namespace PhysicsDetail;

namespace {

// Chosen against 200 boxes resting in 20 stacks of 10 (bench/peer, docs/PHYSICS.md): the boxes
// near a stack's top tremble at 0.1 to 0.27 units/s for seconds while the solver settles them.
// At 0.1 only 5 to 23 of the 200 boxes slept in 20 s, and awake stacks creep into their
// neighbours; at 0.2 all slept with drag 0.1 but not with the default drags; from 0.25 up all
// of them sleep with either drag and any friction from 0.3 to 1, stacks standing.
constexpr float SLEEP_LINEAR = 0.3f;
// Radians per second; Bullet lets a body fall asleep only while both its linear and its angular
// speed stay under their thresholds.
constexpr float SLEEP_ANGULAR = 0.3f;

// Volume of the shape at its scaled size, used to weight the centre of mass. A capsule is a
// cylinder of length 2 × halfHeight plus two half spheres: radius 0.5 and halfHeight 0.5 give π ×
// 0.25 × (1 + 0.667) ≈ 1.309.
float ShapeVolume(const ColliderShape& s) {
  constexpr float PI = 3.14159265358979f;
  switch (s.kind) {
    case ColliderShape::Kind::Box: return 8 * s.halfExtents.x * s.halfExtents.y * s.halfExtents.z;
    case ColliderShape::Kind::Sphere: return 4.0f / 3.0f * PI * s.radius * s.radius * s.radius;
    case ColliderShape::Kind::Capsule: return PI * s.radius * s.radius * (2 * s.halfHeight + 4.0f / 3.0f * s.radius);
  }
  return 0;
}

// Radius of the largest sphere that fits inside the shape, the measure for continuous collision. A
// box with half extents (2, 0.1, 1) gives 0.1; a capsule's length does not matter.
float InscribedRadius(const ColliderShape& s) {
  switch (s.kind) {
    case ColliderShape::Kind::Box: return std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
    case ColliderShape::Kind::Sphere:
    case ColliderShape::Kind::Capsule: return s.radius;
  }
  return 0;
}

}  // namespace

// Walks from the collider's own object up to the root and takes the first enabled body that has a
// state. A disabled body is passed over, so its colliders fall to the next body above, or become
// static when the result is nullptr.
BodyState* PhysicsWorld::Impl::DesiredBody(const Collider& c) const {
  for (const GameObject* o = &c.gameObject(); o; o = o->Parent()) {
    for (Rigidbody* rb : o->GetComponents<Rigidbody>())
      if (rb->state && rb->IsActiveAndEnabled()) return rb->state;
  }
  return nullptr;
}

// Shapes are made at unit size once and resized afterwards, so the pointers held by compounds and
// collision objects stay good. The exception is a capsule whose axis changes: the old shape is
// freed, and whatever points to it must be rebuilt. An existing shape is reused without a type
// check, so a collider state must keep one kind for life.
void PhysicsWorld::Impl::ApplyShape(ColliderState& c, const ColliderShape& d) {
  c.desc = d;
  switch (d.kind) {
    case ColliderShape::Kind::Box: {
      if (!c.shape) c.shape = std::make_unique<btBoxShape>(btVector3(1, 1, 1));
      const Vector3 h = glm::max(d.halfExtents, Vector3(MIN_EXTENT));
      const float smallest = std::min({h.x, h.y, h.z});
      // Bullet counts the margin as part of the box's half extents, so it must stay below the
      // smallest of them. A smallest half extent of 0.1 gives a margin of 0.025; from 0.16 up it
      // is 0.04.
      c.shape->setMargin(std::min(0.04f, smallest * 0.25f));
      c.shape->setLocalScaling(ToBt(h));
      break;
    }
    case ColliderShape::Kind::Sphere:
      if (!c.shape) c.shape = std::make_unique<btSphereShape>(1);
      static_cast<btSphereShape*>(c.shape.get())->setUnscaledRadius(std::max(d.radius, MIN_EXTENT));
      break;
    case ColliderShape::Kind::Capsule: {
      if (!c.shape || c.capsuleAxis != d.axis) {
        if (d.axis == 0)
          c.shape = std::make_unique<btCapsuleShapeX>(1, 2);
        else if (d.axis == 2)
          c.shape = std::make_unique<btCapsuleShapeZ>(1, 2);
        else
          c.shape = std::make_unique<btCapsuleShape>(1, 2);
        c.capsuleAxis = d.axis;
      }
      // The unit capsule has radius 1 and cylinder half height 1, so the scaling holds the wanted
      // sizes directly: radius 0.5 and halfHeight 0.75 along axis 1 give (0.5, 0.75, 0.5), 2.5
      // long with its caps.
      btVector3 scaling(std::max(d.radius, MIN_EXTENT), std::max(d.radius, MIN_EXTENT), std::max(d.radius, MIN_EXTENT));
      scaling[d.axis] = std::max(d.halfHeight, MIN_EXTENT);
      c.shape->setLocalScaling(scaling);
      break;
    }
  }
  // A solid collider of a body has no collision object of its own, so its shape carries the way
  // back to the collider state.
  c.shape->setUserPointer(&c);
}

// The collider's shape frame in its body object's rigid frame (or its own object's frame).
btTransform PhysicsWorld::Impl::ColliderOffset(const ColliderState& c, const Transform* bodyTransform) const {
  const Transform& t = c.collider->transform();
  const btTransform center(btQuaternion::getIdentity(), ToBt(c.desc.center));
  if (!bodyTransform || bodyTransform == &t) return center;
  return RigidOf(RelativeMatrix(t, *bodyTransform)) * center;
}

// The collider object's matrix in the body object's rigid (unscaled) frame, built from local
// values so that it does not change when the body moves.
Matrix4 PhysicsWorld::Impl::RelativeMatrix(const Transform& t, const Transform& bodyTransform) {
  Matrix4 m(1.0f);
  // Each parent's local matrix is applied on the left until the body's object is reached; that
  // object's own local matrix is left out.
  for (const Transform* p = &t; p && p != &bodyTransform; p = p->Parent()) m = LocalMatrix(*p) * m;
  // The body frame is rigid: the body object's own lossy scale belongs to the relative part.
  const Vector3 ls = bodyTransform.LossyScale();
  // For example, a collider object at local x = 2 directly under a body object scaled by 3 ends up
  // at x = 6 in the rigid frame.
  Matrix4 scale(1.0f);
  scale[0][0] = ls.x;
  scale[1][1] = ls.y;
  scale[2][2] = ls.z;
  return scale * m;
}

// Gives a static collider or a trigger its own object in the Bullet world. The shape and offset
// must be up to date, and an earlier object must have gone through RemoveObject, since replacing
// it here would leave the Bullet world with a freed pointer.
void PhysicsWorld::Impl::AddOwnObject(ColliderState& c) {
  c.object = std::make_unique<btCollisionObject>();
  c.object->setCollisionShape(c.shape.get());
  c.object->setUserPointer(&c);
  c.object->setUserIndex(KIND_COLLIDER);
  int flags = c.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  c.object->setCollisionFlags(flags);
  // Must follow setCollisionFlags above, which overwrites the whole flag word; SetSurface changes
  // only the custom material bit.
  SetSurface(*c.object, !(c.collider->Material() == PhysicsMaterial()));
  // Bullet skips a pair when neither object is active. A trigger that moves with a body therefore
  // stays active for good, while a static collider rests and relies on the other side being awake.
  c.object->forceActivationState(c.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  c.object->setWorldTransform(OwnObjectPose(c));
  c.object->setInterpolationWorldTransform(c.object->getWorldTransform());
  // The group is the single bit of the collider's layer (layer 3 gives 8) and the mask its row of
  // the collision matrix; Bullet pairs two objects only if each one's group is in the other's
  // mask.
  dynamics.addCollisionObject(c.object.get(), static_cast<int>(1u << c.layer),
                              static_cast<int>(Matrix().Mask(c.layer)));
}

void PhysicsWorld::Impl::SetSurface(btCollisionObject& object, bool custom) {
  // Bullet multiplies the frictions of the two sides, so each side holds the square root: a
  // staticFriction of 0.36 is stored as 0.6, and 0.6 × 0.6 gives 0.36 again. Other materials need
  // the contact callback, which Bullet calls only when one side has the custom flag.
  static const btScalar DEFAULT_FRICTION = std::sqrt(PhysicsMaterial().staticFriction);
  object.setFriction(DEFAULT_FRICTION);
  object.setRestitution(0);
  const int flags = object.getCollisionFlags();
  object.setCollisionFlags(custom ? flags | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK
                                  : flags & ~btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
}

void PhysicsWorld::Impl::UpdateSurface(BodyState& b) {
  if (!b.body) return;
  // The solids share one Bullet body and thus one flag, so a single collider with its own material
  // turns the callback on for all of them.
  const bool custom = std::any_of(b.solids.begin(), b.solids.end(), [](const ColliderState* c) {
    return !(c->collider->Material() == PhysicsMaterial());
  });
  SetSurface(*b.body, custom);
}

void PhysicsWorld::Impl::MaterialChanged(ColliderState& c) {
  if (c.object) SetSurface(*c.object, !(c.collider->Material() == PhysicsMaterial()));
  // Triggers have no contact response, so their material does not count towards the body's
  // surface.
  if (c.body && !c.trigger) UpdateSurface(*c.body);
}

// Wakes every body in contact with `object`: it is going away or moving, and a sleeping body
// resting on it must not stay floating.
void PhysicsWorld::Impl::WakeTouching(const btCollisionObject* object) {
  const int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject* other = m->getBody0() == object   ? m->getBody1()
                                     : m->getBody1() == object ? m->getBody0()
                                                               : nullptr;
    if (other && other->getUserIndex() == KIND_BODY && !other->isActive())
      const_cast<btCollisionObject*>(other)->activate(true);
  }
}

void PhysicsWorld::Impl::RemoveObject(ColliderState& c) {
  if (c.object) {
    // Must come before the removal: that drops the object's contact manifolds, which WakeTouching
    // searches for the bodies to wake.
    WakeTouching(c.object.get());
    dynamics.removeCollisionObject(c.object.get());
    c.object.reset();
  }
}

// Takes the body out of the Bullet world, dependents first: constraints refer to the btRigidBody,
// and the btRigidBody points to the compound, which is therefore freed last. The collider states
// keep their shapes. Does no harm when no body has been built yet.
void PhysicsWorld::Impl::RemoveBody(BodyState& b) {
  for (JointState* j : JointsOf(b)) RemoveConstraint(*j);
  for (ColliderState* t : b.triggers) RemoveObject(*t);
  if (b.body) {
    WakeTouching(b.body.get());
    dynamics.removeRigidBody(b.body.get());
    b.body.reset();
  }
  b.compound.reset();
}

std::vector<JointState*> PhysicsWorld::Impl::JointsOf(const BodyState& b) const {
  std::vector<JointState*> out;
  for (auto& j : joints)
    if (j->a == &b || j->b == &b) out.push_back(j.get());
  return out;
}

// Centre of mass frame, inertia and CCD radius of a body from its solid colliders.
void PhysicsWorld::Impl::ComputeMassFrame(BodyState& b) {
  // Needs the solids' shapes and offsets to be current. Sets comFrame only; inertia and the
  // continuous collision radius follow in UpdateMassProperties.
  Rigidbody& rb = *b.rb;
  Vector3 com(0);
  if (rb.automaticCenterOfMass) {
    float total = 0;
    Vector3 sum(0);
    for (ColliderState* c : b.solids) {
      // The floor lets colliders of zero size still count and keeps the total above zero. Volumes
      // 1 at x = 0 and 3 at x = 4 put the centre at x = 3; without solids it stays at the object's
      // origin.
      const float v = std::max(ShapeVolume(c->desc), 1e-9f);
      sum += FromBt(c->offset.getOrigin()) * v;
      total += v;
    }
    if (total > 0) com = sum / total;
  } else {
    com = rb.centerOfMass;
  }
  b.comFrame = Pose(com, rb.inertiaTensorRotation);
}

// Valid only after BuildCompound: a lone solid that cannot be used directly already has a
// compound, so the second test meets only solids that can.
btCollisionShape* PhysicsWorld::Impl::BodyShape(BodyState& b) {
  if (b.compound) return b.compound.get();
  if (b.solids.size() == 1) return b.solids[0]->shape.get();
  return b.empty.get();
}

void PhysicsWorld::Impl::UpdateMassProperties(BodyState& b) {
  btRigidBody& body = *b.body;
  if (b.rb->isKinematic) {
    body.setMassProps(0, btVector3(0, 0, 0));
    // setMassProps with mass 0 marks the body static, so that flag is cleared again here in favour
    // of kinematic.
    body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                           btCollisionObject::CF_KINEMATIC_OBJECT);
    b.inertia = Vector3(0);
    // A threshold of 0 turns Bullet's continuous collision off; moved kinematic bodies are swept
    // by the physics step itself.
    body.setCcdMotionThreshold(0);
  } else {
    btVector3 inertia(0, 0, 0);
    if (b.solids.empty()) {
      // An empty shape has no inertia to compute, and zero inertia would make Bullet treat the
      // body as unable to turn. Mass 1 gives 0.1 on each axis.
      const float i = 0.4f * b.rb->mass * 0.25f;  // a solid sphere of radius 0.5
      inertia = btVector3(i, i, i);
    } else {
      BodyShape(b)->calculateLocalInertia(b.rb->mass, inertia);
    }
    body.setMassProps(b.rb->mass, inertia);
    body.setCollisionFlags(body.getCollisionFlags() &
                           ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT));
    // Turns the local inertia into world axes using the body's current rotation, so the world
    // transform must be set before this method runs.
    body.updateInertiaTensor();
    b.inertia = FromBt(inertia);
    float inscribed = 0;
    for (ColliderState* c : b.solids) {
      const float r = InscribedRadius(c->desc);
      inscribed = inscribed == 0 ? r : std::min(inscribed, r);
    }
    // Bullet sweeps the body only when one step moves it further than the threshold. Solids with
    // inscribed radii 0.5 and 0.1 give a threshold of 0.1 and a swept sphere of 0.08; no solids
    // give 0, which turns sweeping off.
    body.setCcdMotionThreshold(inscribed);
    body.setCcdSweptSphereRadius(inscribed * 0.8f);
  }
  ApplyGravity(b);
}

// setGravity takes an acceleration but stores a force based on the current mass, so this must run
// after the mass is set. The flag keeps Bullet from giving its world gravity to a body that should
// have none.
void PhysicsWorld::Impl::ApplyGravity(BodyState& b) {
  btRigidBody& body = *b.body;
  if (b.rb->useGravity && !b.rb->isKinematic) {
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(ToBt(Gravity()));
  } else {
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  }
}

void PhysicsWorld::Impl::BuildCompound(BodyState& b) {
  b.compound.reset();
  if (b.solids.size() == 1 && UsesDirectShapeFor(b)) {
    b.solids[0]->childIndex = -1;
    return;
  }
  if (b.solids.empty()) return;
  b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
  // Bullet places a body's origin at its centre of mass, so children are stored relative to
  // comFrame: with the centre at x = 3, a collider at x = 4 becomes a child at x = 1. The compound
  // does not own the child shapes; the collider states do.
  const btTransform inv = b.comFrame.inverse();
  for (size_t i = 0; i < b.solids.size(); ++i) {
    b.compound->addChildShape(inv * b.solids[i]->offset, b.solids[i]->shape.get());
    b.solids[i]->childIndex = static_cast<int>(i);
  }
}

// A lone solid on the body's own object needs no compound: the automatic centre of mass is then
// the collider's own centre, so the shape sits at the body's origin unrotated. A centre set by
// hand, a turned inertia frame or a collider on a child object breaks this.
bool PhysicsWorld::Impl::UsesDirectShapeFor(const BodyState& b) const {
  if (b.solids.size() != 1) return false;
  const ColliderState& c = *b.solids[0];
  if (&c.collider->gameObject() != &b.rb->gameObject()) return false;
  if (!b.rb->automaticCenterOfMass) return false;
  const Quaternion q = b.rb->inertiaTensorRotation;
  return q == Quaternion(1, 0, 0, 0);
}

// Union of the solids' layer bits: layers 2 and 5 give 4 + 32 = 36. It cannot tell which collider
// a layer came from. A body without solids uses its object's layer, since an empty group would
// pair with nothing.
std::uint32_t PhysicsWorld::Impl::BodyGroup(const BodyState& b) const {
  std::uint32_t g = 0;
  for (ColliderState* c : b.solids) g |= 1u << c->layer;
  if (!g) g = 1u << b.rb->gameObject().Layer();
  return g;
}

std::uint32_t PhysicsWorld::Impl::BodyMask(const BodyState& b) const {
  std::uint32_t m = 0;
  for (ColliderState* c : b.solids) m |= Matrix().Mask(c->layer);
  if (b.solids.empty()) m = Matrix().Mask(b.rb->gameObject().Layer());
  return m;
}

void PhysicsWorld::Impl::RebuildBody(BodyState& b) {
  Rigidbody& rb = *b.rb;
  // Velocities kept by the component are the start values; those of a live body replace them and
  // must be read before RemoveBody destroys it.
  btVector3 v = ToBt(rb.velocity), w = ToBt(rb.angularVelocity);
  if (b.body) {
    v = b.body->getLinearVelocity();
    w = b.body->getAngularVelocity();
  }
  // Must run before the lists are cleared, because it finds the old trigger objects through them.
  RemoveBody(b);
  b.solids.clear();
  b.triggers.clear();
  for (auto& c : colliders) {
    if (!c || c->body != &b) continue;
    (c->trigger ? b.triggers : b.solids).push_back(c.get());
  }
  const Transform& bt = rb.transform();
  // Order matters from here: offsets feed the centre of mass, which places the compound's
  // children, and the finished shape goes into the new body.
  for (ColliderState* c : b.solids) {
    ApplyShape(*c, c->collider->WorldShape());
    c->offset = ColliderOffset(*c, &bt);
    c->lastRelative = RelativeMatrix(c->collider->transform(), bt);
    c->shapeDirty = false;
  }
  ComputeMassFrame(b);
  BuildCompound(b);
  if (b.solids.empty() && !b.empty) b.empty = std::make_unique<btEmptyShape>();
  btRigidBody::btRigidBodyConstructionInfo info(rb.isKinematic ? 0 : rb.mass, nullptr, BodyShape(b));
  // Drag divides velocity by 1 + drag × dt (see Rigidbody), which is not Bullet's damping formula,
  // so Bullet's own damping stays off.
  info.m_linearDamping = 0;
  info.m_angularDamping = 0;
  info.m_linearSleepingThreshold = SLEEP_LINEAR;
  info.m_angularSleepingThreshold = SLEEP_ANGULAR;
  b.body = std::make_unique<btRigidBody>(info);
  b.body->setUserPointer(&b);
  b.body->setUserIndex(KIND_BODY);
  UpdateSurface(b);
  // The body's pose is that of its centre of mass: an unrotated object at (10, 0, 0) with its
  // centre at (0, 1, 0) puts the body at (10, 1, 0).
  const btTransform pose = ObjectFrame(bt) * b.comFrame;
  b.body->setWorldTransform(pose);
  b.body->setInterpolationWorldTransform(pose);
  UpdateMassProperties(b);
  if (rb.isKinematic) {
    b.body->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    b.body->forceActivationState(ACTIVE_TAG);
    b.body->setLinearVelocity(v);
    b.body->setAngularVelocity(w);
  }
  dynamics.addRigidBody(b.body.get(), static_cast<int>(BodyGroup(b)), static_cast<int>(BodyMask(b)));
  // Repeated because addRigidBody gives the Bullet world's gravity to dynamic bodies without the
  // disable flag.
  ApplyGravity(b);
  b.lastMatrix = bt.LocalToWorldMatrix();
  b.lastVersion = bt.Version();
  // Triggers stay out of the body's shape and mass and get objects of their own.
  for (ColliderState* t : b.triggers) {
    ApplyShape(*t, t->collider->WorldShape());
    t->offset = ColliderOffset(*t, &bt);
    t->lastRelative = RelativeMatrix(t->collider->transform(), bt);
    t->shapeDirty = false;
    t->childIndex = -1;
    AddOwnObject(*t);
  }
  // RemoveBody took these joints' constraints away, so they must be made again against the new
  // btRigidBody.
  for (JointState* j : JointsOf(b)) j->dirty = true;
  // Also catches joints not yet bound to this state, which JointsOf cannot find: those that name
  // this body as connected or sit on its object.
  for (auto& j : joints)
    if (j->joint->connectedBody.Get() == b.rb || &j->joint->gameObject() == &b.rb->gameObject()) j->dirty = true;
  anyJointDirty = true;
  b.dirty = false;
}

}  // namespace Engine
