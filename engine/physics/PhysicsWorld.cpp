#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <fstream>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"

namespace Engine {

namespace {

constexpr int KIND_BODY = 1;
constexpr int KIND_COLLIDER = 2;
constexpr float SLEEP_LINEAR = 0.1f;
constexpr float SLEEP_ANGULAR = 0.1f;
constexpr float MIN_EXTENT = 1e-4f;

btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
btTransform Pose(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

// The rigid part (position, rotation) of an affine matrix without skew.
btTransform RigidOf(const Matrix4& m) {
  glm::mat3 r(m);
  for (int i = 0; i < 3; ++i) {
    const float len = glm::length(r[i]);
    if (len > 0) r[i] /= len;
  }
  return Pose(Vector3(m[3]), glm::normalize(glm::quat_cast(r)));
}

Matrix4 LocalMatrix(const Transform& t) {
  const Vector3 p = t.LocalPosition();
  const glm::mat3 r = glm::mat3_cast(t.LocalRotation());
  const Vector3 s = t.LocalScale();
  Matrix4 m(1.0f);
  m[0] = Vector4(r[0] * s.x, 0);
  m[1] = Vector4(r[1] * s.y, 0);
  m[2] = Vector4(r[2] * s.z, 0);
  m[3] = Vector4(p, 1);
  return m;
}

std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<std::uint64_t>(a) << 32) | b;
}

float ShapeVolume(const ColliderShape& s) {
  constexpr float PI = 3.14159265358979f;
  switch (s.kind) {
    case ColliderShape::Kind::Box:
      return 8 * s.halfExtents.x * s.halfExtents.y * s.halfExtents.z;
    case ColliderShape::Kind::Sphere:
      return 4.0f / 3.0f * PI * s.radius * s.radius * s.radius;
    case ColliderShape::Kind::Capsule:
      return PI * s.radius * s.radius * (2 * s.halfHeight + 4.0f / 3.0f * s.radius);
  }
  return 0;
}

float InscribedRadius(const ColliderShape& s) {
  switch (s.kind) {
    case ColliderShape::Kind::Box:
      return std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
    case ColliderShape::Kind::Sphere:
    case ColliderShape::Kind::Capsule:
      return s.radius;
  }
  return 0;
}

}  // namespace

namespace PhysicsDetail {

struct BodyState;

struct ColliderState {
  Collider* collider = nullptr;
  std::uint32_t id = 0;
  std::unique_ptr<btConvexShape> shape;
  ColliderShape desc;
  int capsuleAxis = -1;
  // Shape frame in the owner's rigid frame: the body object's frame for attached colliders,
  // the collider object's own frame for static ones.
  btTransform offset = btTransform::getIdentity();
  BodyState* body = nullptr;
  int childIndex = -1;
  // Own collision object: static colliders and triggers.
  std::unique_ptr<btCollisionObject> object;
  bool trigger = false;
  int layer = 0;
  Matrix4 lastMatrix{0.0f};
  Matrix4 lastRelative{0.0f};
  bool shapeDirty = true;
};

struct JointState {
  Joint* joint = nullptr;
  std::uint32_t id = 0;
  std::unique_ptr<btTypedConstraint> constraint;
  BodyState* a = nullptr;
  BodyState* b = nullptr;
  bool dirty = true;
};

struct BodyState {
  Rigidbody* rb = nullptr;
  std::uint32_t id = 0;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btEmptyShape> empty;
  std::vector<ColliderState*> solids;
  std::vector<ColliderState*> triggers;
  btTransform comFrame = btTransform::getIdentity();
  Vector3 inertia{0, 0, 0};
  Matrix4 lastMatrix{0.0f};
  bool dirty = true;
  bool teleported = false;
  bool moving = false;
  btTransform moveFrom = btTransform::getIdentity();
  btTransform moveTo = btTransform::getIdentity();
  btVector3 preStepVelocity{0, 0, 0};
  float drag = 0;
  float angularDrag = 0;
  float maxAngular = 7;
};

}  // namespace PhysicsDetail

using PhysicsDetail::BodyState;
using PhysicsDetail::ColliderState;
using PhysicsDetail::JointState;

namespace {

ColliderState* ColliderOf(const btCollisionObject* object, int childIndex) {
  const btCollisionShape* shape = object->getCollisionShape();
  if (shape && shape->isCompound()) {
    auto* compound = static_cast<const btCompoundShape*>(shape);
    if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
    shape = compound->getChildShape(childIndex);
  }
  return shape ? static_cast<ColliderState*>(shape->getUserPointer()) : nullptr;
}

BodyState* BodyOf(const btCollisionObject* object) {
  if (object->getUserIndex() == KIND_BODY) return static_cast<BodyState*>(object->getUserPointer());
  if (object->getUserIndex() == KIND_COLLIDER) return static_cast<ColliderState*>(object->getUserPointer())->body;
  return nullptr;
}

// Whether two collision objects may make contacts or trigger overlaps: not both static, not
// parts of one body.
bool PairAllowed(const btCollisionObject* a, const btCollisionObject* b) {
  BodyState* ba = BodyOf(a);
  BodyState* bb = BodyOf(b);
  if (!ba && !bb) return false;
  if (ba == bb) return false;
  return true;
}

class FilterCallback final : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) || !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    return PairAllowed(static_cast<btCollisionObject*>(p0->m_clientObject), static_cast<btCollisionObject*>(p1->m_clientObject));
  }
};

// Admits kinematic–static and kinematic–kinematic pairs, which Bullet's own dispatcher leaves
// out, so that kinematic bodies report contacts at rest too.
class Dispatcher final : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    if (!a->isActive() && !b->isActive()) return false;
    if (!a->checkCollideWith(b) || !b->checkCollideWith(a)) return false;
    return PairAllowed(a, b);
  }
};

// The earliest solid hit of a CCD sweep, moving towards the surface.
class CcdCallback final : public btCollisionWorld::ClosestConvexResultCallback {
 public:
  CcdCallback(btCollisionObject* me, const btVector3& from, const btVector3& to, btDispatcher* dispatcher)
      : ClosestConvexResultCallback(from, to), me(me), dispatcher(dispatcher) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (other == me || !other->hasContactResponse()) return false;
    if (!ClosestConvexResultCallback::needsCollision(proxy)) return false;
    return dispatcher->needsCollision(me, other);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    if (r.m_hitCollisionObject == me || !r.m_hitCollisionObject->hasContactResponse()) return 1;
    const btVector3 motion = m_convexToWorld - m_convexFromWorld;
    if (r.m_hitNormalLocal.dot(motion) >= 0) return 1;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }

 private:
  btCollisionObject* me;
  btDispatcher* dispatcher;
};

// The discrete dynamics world with the engine's own integration: drag as 1 / (1 + k dt), the
// angular velocity cap, and CCD motion clamping that works for compound shapes too.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  void createPredictiveContacts(btScalar) override {}

  void integrateTransforms(btScalar dt) override {
    btTransform predicted;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      body->setHitFraction(1);
      if (!body->isActive() || body->isStaticOrKinematicObject()) continue;
      if (body->getUserIndex() == KIND_BODY) {
        auto* s = static_cast<BodyState*>(body->getUserPointer());
        btVector3 v = body->getLinearVelocity() * (1 / (1 + s->drag * dt));
        btVector3 w = body->getAngularVelocity() * (1 / (1 + s->angularDrag * dt));
        const btScalar wl = w.length();
        if (wl > s->maxAngular && wl > 0) w *= s->maxAngular / wl;
        body->setLinearVelocity(v);
        body->setAngularVelocity(w);
      }
      body->predictIntegratedTransform(dt, predicted);
      const btScalar squareMotion = (predicted.getOrigin() - body->getWorldTransform().getOrigin()).length2();
      const btScalar threshold = body->getCcdSquareMotionThreshold();
      if (threshold > 0 && threshold < squareMotion) {
        CcdCallback sweep(body, body->getWorldTransform().getOrigin(), predicted.getOrigin(), getDispatcher());
        sweep.m_collisionFilterGroup = body->getBroadphaseProxy()->m_collisionFilterGroup;
        sweep.m_collisionFilterMask = body->getBroadphaseProxy()->m_collisionFilterMask;
        btSphereShape sphere(body->getCcdSweptSphereRadius());
        btTransform to = predicted;
        to.setBasis(body->getWorldTransform().getBasis());
        convexSweepTest(&sphere, body->getWorldTransform(), to, sweep);
        if (sweep.hasHit() && sweep.m_closestHitFraction < 1) {
          body->setHitFraction(sweep.m_closestHitFraction);
          body->predictIntegratedTransform(dt * sweep.m_closestHitFraction, predicted);
          body->setHitFraction(0);
        }
      }
      body->proceedToTransform(predicted);
    }
  }
};

// One collider met by a kinematic sweep.
struct SweepHit {
  btScalar fraction;
  ColliderState* mover;
  ColliderState* other;
  btVector3 point;
  btVector3 normal;  // from the other towards the mover
};

// Collects every hit of a kinematic sweep; never shortens the sweep.
class SweepAllCallback final : public btCollisionWorld::ConvexResultCallback {
 public:
  SweepAllCallback(ColliderState* mover, std::vector<SweepHit>& out, btDispatcher* dispatcher, btCollisionObject* self)
      : mover(mover), out(out), dispatcher(dispatcher), self(self) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!ConvexResultCallback::needsCollision(proxy)) return false;
    auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (other == self) return false;
    return dispatcher->needsCollision(self, other);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderState* other = ColliderOf(r.m_hitCollisionObject, child);
    if (!other || other == mover) return 1;
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (n.length2() > 0) n.normalize();
    out.push_back({r.m_hitFraction, mover, other, r.m_hitPointLocal, n});
    return 1;
  }

 private:
  ColliderState* mover;
  std::vector<SweepHit>& out;
  btDispatcher* dispatcher;
  btCollisionObject* self;
};

bool LayerAndTriggerPass(const ColliderState* c, std::uint32_t mask, TriggerQuery triggers) {
  if (!((mask >> c->layer) & 1u)) return false;
  return !(c->trigger && triggers == TriggerQuery::Skip);
}

// Broadphase check of a query: any part of the object may be on a layer of the mask.
bool ProxyPasses(btBroadphaseProxy* proxy, std::uint32_t mask, TriggerQuery triggers) {
  if (!(static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & mask)) return false;
  auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
  if (triggers == TriggerQuery::Skip && !object->hasContactResponse()) return false;
  return true;
}

struct RayHitRecord {
  btScalar fraction;
  ColliderState* collider;
  btVector3 normal;
};

// Exact ray tests against the three primitive shapes, in the shape's own frame; `t` is the
// fraction along from→to of the entry point. A ray starting inside the shape does not hit it.
bool RayBox(const btVector3& p, const btVector3& d, const btVector3& h, btScalar& t, btVector3& n) {
  btScalar tmin = 0, tmax = 1;
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-12f) {
      if (p[i] < -h[i] || p[i] > h[i]) return false;
      continue;
    }
    btScalar t0 = (-h[i] - p[i]) / d[i], t1 = (h[i] - p[i]) / d[i];
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > tmin) {
      tmin = t0;
      axis = i;
    }
    tmax = std::min(tmax, t1);
    if (tmin > tmax) return false;
  }
  if (axis < 0) return false;  // starts inside
  t = tmin;
  n = btVector3(0, 0, 0);
  n[axis] = d[axis] > 0 ? -1 : 1;
  return true;
}

// Entry into a sphere of radius r at `center`; false when the ray starts inside or misses.
bool RaySphere(const btVector3& p, const btVector3& d, const btVector3& center, btScalar r, btScalar& t) {
  const btVector3 m = p - center;
  const btScalar c = m.dot(m) - r * r;
  if (c <= 0) return false;
  const btScalar a = d.dot(d), b = m.dot(d);
  if (b >= 0) return false;
  const btScalar disc = b * b - a * c;
  if (disc < 0) return false;
  t = (-b - std::sqrt(disc)) / a;
  return t >= 0 && t <= 1;
}

bool RayCapsule(const btVector3& p, const btVector3& d, int axis, btScalar hh, btScalar r, btScalar& t, btVector3& n) {
  // Inside: closer than r to the core segment.
  btVector3 onAxis(0, 0, 0);
  onAxis[axis] = std::clamp(p[axis], -hh, hh);
  if ((p - onAxis).length2() <= r * r) return false;
  bool hit = false;
  btScalar best = 2;
  // The cylinder: the two other coordinates.
  const int u = (axis + 1) % 3, v = (axis + 2) % 3;
  const btScalar a = d[u] * d[u] + d[v] * d[v];
  if (a > 1e-12f) {
    const btScalar b = p[u] * d[u] + p[v] * d[v];
    const btScalar c = p[u] * p[u] + p[v] * p[v] - r * r;
    const btScalar disc = b * b - a * c;
    if (disc >= 0 && c > 0 && b < 0) {
      const btScalar tc = (-b - std::sqrt(disc)) / a;
      const btScalar along = p[axis] + d[axis] * tc;
      if (tc >= 0 && tc <= 1 && along >= -hh && along <= hh) {
        best = tc;
        hit = true;
        n = p + d * tc;
        n[axis] = 0;
      }
    }
  }
  for (btScalar end : {-hh, hh}) {
    btVector3 center(0, 0, 0);
    center[axis] = end;
    btScalar ts;
    if (RaySphere(p, d, center, r, ts) && ts < best) {
      best = ts;
      hit = true;
      n = p + d * ts - center;
    }
  }
  if (!hit) return false;
  t = best;
  return true;
}

bool RayShape(const btCollisionShape* shape, const btTransform& world, const btVector3& from, const btVector3& to,
              btScalar& t, btVector3& normal) {
  const btTransform inv = world.inverse();
  const btVector3 p = inv * from;
  const btVector3 d = inv.getBasis() * (to - from);
  btVector3 n(0, 1, 0);
  bool hit = false;
  switch (shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      hit = RayBox(p, d, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), t, n);
      break;
    case SPHERE_SHAPE_PROXYTYPE:
      hit = RaySphere(p, d, btVector3(0, 0, 0), static_cast<const btSphereShape*>(shape)->getRadius(), t);
      if (hit) n = p + d * t;
      break;
    case CAPSULE_SHAPE_PROXYTYPE: {
      auto* c = static_cast<const btCapsuleShape*>(shape);
      hit = RayCapsule(p, d, c->getUpAxis(), c->getHalfHeight(), c->getRadius(), t, n);
      break;
    }
    default:
      return false;
  }
  if (!hit) return false;
  normal = world.getBasis() * n;
  if (normal.length2() > 0) normal.normalize();
  return true;
}

// Tests each candidate of the broadphase itself (exactly, per compound child) and tells Bullet
// to skip its own narrow phase.
class RayCallback final : public btCollisionWorld::RayResultCallback {
 public:
  RayCallback(const btVector3& from, const btVector3& to, std::uint32_t mask, TriggerQuery triggers, bool all)
      : from(from), to(to), mask(mask), triggers(triggers), all(all) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!ProxyPasses(proxy, mask, triggers)) return false;
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const btCollisionShape* shape = object->getCollisionShape();
    if (shape->isCompound()) {
      auto* compound = static_cast<const btCompoundShape*>(shape);
      for (int i = 0; i < compound->getNumChildShapes(); ++i)
        Test(compound->getChildShape(i), object->getWorldTransform() * compound->getChildTransform(i));
    } else {
      Test(shape, object->getWorldTransform());
    }
    return false;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult&, bool) override { return m_closestHitFraction; }
  mutable std::vector<RayHitRecord> hits;

 private:
  void Test(const btCollisionShape* shape, const btTransform& world) const {
    auto* c = static_cast<ColliderState*>(shape->getUserPointer());
    if (!c || !LayerAndTriggerPass(c, mask, triggers)) return;
    btScalar t;
    btVector3 n;
    if (!RayShape(shape, world, from, to, t, n)) return;
    if (all) {
      hits.push_back({t, c, n});
    } else if (hits.empty() || t < hits[0].fraction || (t == hits[0].fraction && c->id < hits[0].collider->id)) {
      hits.assign(1, {t, c, n});
    }
  }
  btVector3 from, to;
  std::uint32_t mask;
  TriggerQuery triggers;
  bool all;
};

class OverlapCallback final : public btCollisionWorld::ContactResultCallback {
 public:
  OverlapCallback(const btCollisionObject* probe, std::uint32_t mask, TriggerQuery triggers)
      : probe(probe), mask(mask), triggers(triggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return ProxyPasses(proxy, mask, triggers); }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int, const btCollisionObjectWrapper* w1,
                           int, int) override {
    if (cp.getDistance() > 0) return 0;
    const btCollisionObjectWrapper* other = w0->getCollisionObject() == probe ? w1 : w0;
    auto* c = static_cast<ColliderState*>(other->getCollisionShape()->getUserPointer());
    if (c && LayerAndTriggerPass(c, mask, triggers)) found.insert(c);
    return 0;
  }
  std::unordered_set<ColliderState*> found;

 private:
  const btCollisionObject* probe;
  std::uint32_t mask;
  TriggerQuery triggers;
};

}  // namespace

struct PhysicsWorld::Impl {
  PhysicsWorld& owner;
  btDefaultCollisionConfiguration configuration;
  Dispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  FilterCallback filter;
  btSequentialImpulseConstraintSolver solver;
  DynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};

  std::uint32_t nextId = 0;
  std::vector<std::unique_ptr<BodyState>> bodies;
  std::vector<std::unique_ptr<ColliderState>> colliders;
  std::vector<std::unique_ptr<JointState>> joints;
  bool bindingsDirty = false;
  bool anyShapeDirty = false;
  bool anyJointDirty = false;
  bool dispatching = false;
  std::vector<std::uint64_t> touching;  // sorted pair keys touching after the previous step

  explicit Impl(PhysicsWorld& owner) : owner(owner) {
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    dynamics.setGravity(ToBt(owner.gravity));
    dynamics.getDispatchInfo().m_useContinuous = true;
    // Static objects change only through Sync, which refreshes their bounds itself.
    dynamics.setForceUpdateAllAabbs(false);
  }

  ~Impl() {
    for (auto& j : joints) RemoveConstraint(*j);
    for (auto& c : colliders) RemoveObject(*c);
    for (auto& b : bodies) RemoveBody(*b);
  }

  // ---- lookups

  BodyState* FindBodyState(const Rigidbody& rb) const { return rb.state; }

  BodyState* DesiredBody(const Collider& c) const {
    for (const GameObject* o = &c.gameObject(); o; o = o->Parent()) {
      for (Rigidbody* rb : o->GetComponents<Rigidbody>())
        if (rb->state && rb->IsActiveAndEnabled()) return rb->state;
    }
    return nullptr;
  }

  // ---- shapes

  void ApplyShape(ColliderState& c, const ColliderShape& d) {
    c.desc = d;
    switch (d.kind) {
      case ColliderShape::Kind::Box: {
        if (!c.shape) c.shape = std::make_unique<btBoxShape>(btVector3(1, 1, 1));
        const Vector3 h = glm::max(d.halfExtents, Vector3(MIN_EXTENT));
        const float smallest = std::min({h.x, h.y, h.z});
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
          if (d.axis == 0) c.shape = std::make_unique<btCapsuleShapeX>(1, 2);
          else if (d.axis == 2) c.shape = std::make_unique<btCapsuleShapeZ>(1, 2);
          else c.shape = std::make_unique<btCapsuleShape>(1, 2);
          c.capsuleAxis = d.axis;
        }
        btVector3 scaling(std::max(d.radius, MIN_EXTENT), std::max(d.radius, MIN_EXTENT), std::max(d.radius, MIN_EXTENT));
        scaling[d.axis] = std::max(d.halfHeight, MIN_EXTENT);
        c.shape->setLocalScaling(scaling);
        break;
      }
    }
    c.shape->setUserPointer(&c);
  }

  // A capsule turned to another axis needs another Bullet shape class.
  static bool NeedsNewShape(const ColliderState& c, const ColliderShape& d) {
    return d.kind == ColliderShape::Kind::Capsule && c.shape && c.capsuleAxis != d.axis;
  }

  // The collider's shape frame in its body object's rigid frame (or its own object's frame).
  btTransform ColliderOffset(const ColliderState& c, const Transform* bodyTransform) const {
    const Transform& t = c.collider->transform();
    const btTransform center(btQuaternion::getIdentity(), ToBt(c.desc.center));
    if (!bodyTransform || bodyTransform == &t) return center;
    return RigidOf(RelativeMatrix(t, *bodyTransform)) * center;
  }

  // The collider object's matrix in the body object's rigid (unscaled) frame, built from local
  // values so that it does not change when the body moves.
  static Matrix4 RelativeMatrix(const Transform& t, const Transform& bodyTransform) {
    Matrix4 m(1.0f);
    for (const Transform* p = &t; p && p != &bodyTransform; p = p->Parent()) m = LocalMatrix(*p) * m;
    // The body frame is rigid: the body object's own lossy scale belongs to the relative part.
    const Vector3 ls = bodyTransform.LossyScale();
    Matrix4 scale(1.0f);
    scale[0][0] = ls.x;
    scale[1][1] = ls.y;
    scale[2][2] = ls.z;
    return scale * m;
  }

  static btTransform ObjectFrame(const Transform& t) { return Pose(t.Position(), t.Rotation()); }

  // ---- collision objects of static colliders and triggers

  void AddOwnObject(ColliderState& c) {
    c.object = std::make_unique<btCollisionObject>();
    c.object->setCollisionShape(c.shape.get());
    c.object->setUserPointer(&c);
    c.object->setUserIndex(KIND_COLLIDER);
    int flags = c.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    c.object->setCollisionFlags(flags);
    c.object->forceActivationState(c.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    c.object->setWorldTransform(OwnObjectPose(c));
    c.object->setInterpolationWorldTransform(c.object->getWorldTransform());
    dynamics.addCollisionObject(c.object.get(), static_cast<int>(1u << c.layer), static_cast<int>(owner.matrix.Mask(c.layer)));
  }

  btTransform OwnObjectPose(const ColliderState& c) const {
    if (c.body) return BodyObjectPose(*c.body) * c.offset;
    return ObjectFrame(c.collider->transform()) * c.offset;
  }

  // Wakes every body in contact with `object`: it is going away or moving, and a sleeping body
  // resting on it must not stay floating.
  void WakeTouching(const btCollisionObject* object) {
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
      btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      const btCollisionObject* other = m->getBody0() == object ? m->getBody1() : m->getBody1() == object ? m->getBody0() : nullptr;
      if (other && other->getUserIndex() == KIND_BODY && !other->isActive())
        const_cast<btCollisionObject*>(other)->activate(true);
    }
  }

  void RemoveObject(ColliderState& c) {
    if (c.object) {
      WakeTouching(c.object.get());
      dynamics.removeCollisionObject(c.object.get());
      c.object.reset();
    }
  }

  // ---- bodies

  btTransform BodyObjectPose(const BodyState& b) const {
    if (b.body) return b.body->getWorldTransform() * b.comFrame.inverse();
    return ObjectFrame(b.rb->transform());
  }

  void RemoveBody(BodyState& b) {
    for (JointState* j : JointsOf(b)) RemoveConstraint(*j);
    for (ColliderState* t : b.triggers) RemoveObject(*t);
    if (b.body) {
      WakeTouching(b.body.get());
      dynamics.removeRigidBody(b.body.get());
      b.body.reset();
    }
    b.compound.reset();
  }

  std::vector<JointState*> JointsOf(const BodyState& b) const {
    std::vector<JointState*> out;
    for (auto& j : joints)
      if (j->a == &b || j->b == &b) out.push_back(j.get());
    return out;
  }

  // Centre of mass frame, inertia and CCD radius of a body from its solid colliders.
  void ComputeMassFrame(BodyState& b) {
    Rigidbody& rb = *b.rb;
    Vector3 com(0);
    if (rb.automaticCenterOfMass) {
      float total = 0;
      Vector3 sum(0);
      for (ColliderState* c : b.solids) {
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

  btCollisionShape* BodyShape(BodyState& b) {
    if (b.compound) return b.compound.get();
    if (b.solids.size() == 1) return b.solids[0]->shape.get();
    return b.empty.get();
  }

  void UpdateMassProperties(BodyState& b) {
    btRigidBody& body = *b.body;
    if (b.rb->isKinematic) {
      body.setMassProps(0, btVector3(0, 0, 0));
      body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                             btCollisionObject::CF_KINEMATIC_OBJECT);
      b.inertia = Vector3(0);
      body.setCcdMotionThreshold(0);
    } else {
      btVector3 inertia(0, 0, 0);
      if (b.solids.empty()) {
        const float i = 0.4f * b.rb->mass * 0.25f;  // a solid sphere of radius 0.5
        inertia = btVector3(i, i, i);
      } else {
        BodyShape(b)->calculateLocalInertia(b.rb->mass, inertia);
      }
      body.setMassProps(b.rb->mass, inertia);
      body.setCollisionFlags(body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT));
      body.updateInertiaTensor();
      b.inertia = FromBt(inertia);
      float inscribed = 0;
      for (ColliderState* c : b.solids) {
        const float r = InscribedRadius(c->desc);
        inscribed = inscribed == 0 ? r : std::min(inscribed, r);
      }
      body.setCcdMotionThreshold(inscribed);
      body.setCcdSweptSphereRadius(inscribed * 0.8f);
    }
    ApplyGravity(b);
  }

  void ApplyGravity(BodyState& b) {
    btRigidBody& body = *b.body;
    if (b.rb->useGravity && !b.rb->isKinematic) {
      body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
      body.setGravity(ToBt(owner.gravity));
    } else {
      body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
      body.setGravity(btVector3(0, 0, 0));
    }
  }

  void BuildCompound(BodyState& b) {
    b.compound.reset();
    if (b.solids.size() == 1 && UsesDirectShapeFor(b)) {
      b.solids[0]->childIndex = -1;
      return;
    }
    if (b.solids.empty()) return;
    b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
    const btTransform inv = b.comFrame.inverse();
    for (size_t i = 0; i < b.solids.size(); ++i) {
      b.compound->addChildShape(inv * b.solids[i]->offset, b.solids[i]->shape.get());
      b.solids[i]->childIndex = static_cast<int>(i);
    }
  }

  bool UsesDirectShapeFor(const BodyState& b) const {
    if (b.solids.size() != 1) return false;
    const ColliderState& c = *b.solids[0];
    if (&c.collider->gameObject() != &b.rb->gameObject()) return false;
    if (!b.rb->automaticCenterOfMass) return false;
    const Quaternion q = b.rb->inertiaTensorRotation;
    return q == Quaternion(1, 0, 0, 0);
  }

  std::uint32_t BodyGroup(const BodyState& b) const {
    std::uint32_t g = 0;
    for (ColliderState* c : b.solids) g |= 1u << c->layer;
    if (!g) g = 1u << b.rb->gameObject().Layer();
    return g;
  }

  std::uint32_t BodyMask(const BodyState& b) const {
    std::uint32_t m = 0;
    for (ColliderState* c : b.solids) m |= owner.matrix.Mask(c->layer);
    if (b.solids.empty()) m = owner.matrix.Mask(b.rb->gameObject().Layer());
    return m;
  }

  void RebuildBody(BodyState& b) {
    Rigidbody& rb = *b.rb;
    btVector3 v = ToBt(rb.velocity), w = ToBt(rb.angularVelocity);
    if (b.body) {
      v = b.body->getLinearVelocity();
      w = b.body->getAngularVelocity();
    }
    RemoveBody(b);
    b.solids.clear();
    b.triggers.clear();
    for (auto& c : colliders) {
      if (c->body != &b) continue;
      (c->trigger ? b.triggers : b.solids).push_back(c.get());
    }
    const Transform& bt = rb.transform();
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
    info.m_friction = 0.6f;
    info.m_restitution = 0;
    info.m_linearDamping = 0;
    info.m_angularDamping = 0;
    info.m_linearSleepingThreshold = SLEEP_LINEAR;
    info.m_angularSleepingThreshold = SLEEP_ANGULAR;
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b);
    b.body->setUserIndex(KIND_BODY);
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
    ApplyGravity(b);
    b.lastMatrix = bt.LocalToWorldMatrix();
    for (ColliderState* t : b.triggers) {
      ApplyShape(*t, t->collider->WorldShape());
      t->offset = ColliderOffset(*t, &bt);
      t->lastRelative = RelativeMatrix(t->collider->transform(), bt);
      t->shapeDirty = false;
      t->childIndex = -1;
      AddOwnObject(*t);
    }
    for (JointState* j : JointsOf(b)) j->dirty = true;
    for (auto& j : joints)
      if (j->joint->connectedBody.Get() == b.rb || &j->joint->gameObject() == &b.rb->gameObject()) j->dirty = true;
    anyJointDirty = true;
    b.dirty = false;
  }

  // ---- structure

  void Rebind() {
    bindingsDirty = false;
    std::unordered_set<BodyState*> touched;
    for (auto& cp : colliders) {
      ColliderState& c = *cp;
      BodyState* want = DesiredBody(*c.collider);
      const bool trigger = c.collider->IsTrigger();
      const int layer = c.collider->gameObject().Layer();
      const bool bound = want ? c.body == want : c.object != nullptr;
      if (bound && trigger == c.trigger && layer == c.layer) continue;
      if (c.body) touched.insert(c.body);
      if (want) touched.insert(want);
      RemoveObject(c);
      c.body = want;
      c.trigger = trigger;
      c.layer = layer;
      c.childIndex = -1;
      if (!want) {
        ApplyShape(c, c.collider->WorldShape());
        c.offset = btTransform(btQuaternion::getIdentity(), ToBt(c.desc.center));
        c.lastMatrix = c.collider->transform().LocalToWorldMatrix();
        c.shapeDirty = false;
        AddOwnObject(c);
      }
    }
    for (auto& b : bodies)
      if (b->dirty || touched.count(b.get())) RebuildBody(*b);
  }

  // ---- per-step synchronisation with the transforms

  void Sync() {
    if (bindingsDirty) Rebind();
    for (auto& bp : bodies) {
      BodyState& b = *bp;
      if (!b.body) continue;
      b.teleported = false;
      Rigidbody& rb = *b.rb;
      const Transform& t = rb.transform();
      const Matrix4& m = t.LocalToWorldMatrix();
      if (m != b.lastMatrix) {
        Teleport(b, ObjectFrame(t));
        b.lastMatrix = m;
        b.teleported = true;
      }
    }
    for (auto& cp : colliders) {
      ColliderState& c = *cp;
      const Transform& t = c.collider->transform();
      if (c.collider->gameObject().Layer() != c.layer) {
        bindingsDirty = true;
        continue;
      }
      if (!c.body) {
        const Matrix4& m = t.LocalToWorldMatrix();
        if (m == c.lastMatrix && !c.shapeDirty) continue;
        const ColliderShape d = c.collider->WorldShape();
        if (NeedsNewShape(c, d)) {
          RemoveObject(c);
          ApplyShape(c, d);
          c.offset = btTransform(btQuaternion::getIdentity(), ToBt(c.desc.center));
          AddOwnObject(c);
        } else if (!(d == c.desc)) {
          ApplyShape(c, d);
        }
        c.offset = btTransform(btQuaternion::getIdentity(), ToBt(c.desc.center));
        c.object->setWorldTransform(OwnObjectPose(c));
        dynamics.updateSingleAabb(c.object.get());
        WakeTouching(c.object.get());
        c.lastMatrix = m;
        c.shapeDirty = false;
        continue;
      }
      BodyState& b = *c.body;
      const Transform& bt = b.rb->transform();
      bool check = c.shapeDirty || b.teleported;
      Matrix4 rel(1.0f);
      if (&t != &bt) {
        rel = RelativeMatrix(t, bt);
        if (rel != c.lastRelative) check = true;
      }
      if (!check) continue;
      c.shapeDirty = false;
      c.lastRelative = rel;
      const ColliderShape d = c.collider->WorldShape();
      if (NeedsNewShape(c, d)) {
        b.dirty = true;
        bindingsDirty = true;
        continue;
      }
      const btTransform offset = ColliderOffset(c, &bt);
      const bool sameShape = d == c.desc;
      const bool sameOffset = offset.getOrigin() == c.offset.getOrigin() && offset.getRotation() == c.offset.getRotation();
      if (sameShape && sameOffset) continue;
      if (!sameShape) ApplyShape(c, d);
      c.offset = offset;
      if (c.trigger) {
        c.object->setWorldTransform(OwnObjectPose(c));
        dynamics.updateSingleAabb(c.object.get());
      } else {
        ShapeMoved(b);
      }
    }
    if (bindingsDirty) Rebind();
    if (anyJointDirty) BuildJoints();
  }

  // A solid collider of body `b` changed size or place: refresh the compound, centre of mass
  // and inertia without removing the body (its contacts stay).
  void ShapeMoved(BodyState& b) {
    const btTransform objectPose = BodyObjectPose(b);
    ComputeMassFrame(b);
    if (b.compound) {
      const btTransform inv = b.comFrame.inverse();
      for (size_t i = 0; i < b.solids.size(); ++i)
        b.compound->updateChildTransform(static_cast<int>(i), inv * b.solids[i]->offset, false);
      b.compound->recalculateLocalAabb();
    }
    const btTransform pose = objectPose * b.comFrame;
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    UpdateMassProperties(b);
    dynamics.updateSingleAabb(b.body.get());
    for (ColliderState* t : b.triggers) {
      t->object->setWorldTransform(OwnObjectPose(*t));
      dynamics.updateSingleAabb(t->object.get());
    }
  }

  void Teleport(BodyState& b, const btTransform& objectPose) {
    const btTransform pose = objectPose * b.comFrame;
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    b.body->activate(true);
    dynamics.updateSingleAabb(b.body.get());
    WakeTouching(b.body.get());
    for (ColliderState* t : b.triggers) {
      t->object->setWorldTransform(OwnObjectPose(*t));
      t->object->setInterpolationWorldTransform(t->object->getWorldTransform());
      dynamics.updateSingleAabb(t->object.get());
    }
  }

  // ---- joints

  void RemoveConstraint(JointState& j) {
    if (j.constraint) {
      dynamics.removeConstraint(j.constraint.get());
      j.constraint.reset();
    }
    j.a = j.b = nullptr;
    j.dirty = true;
    anyJointDirty = true;
  }

  void BuildJoints() {
    anyJointDirty = false;
    for (auto& jp : joints) {
      JointState& j = *jp;
      if (!j.dirty) continue;
      if (j.constraint) RemoveConstraint(j);
      Joint& joint = *j.joint;
      Rigidbody* own = joint.GetComponent<Rigidbody>();
      Rigidbody* other = joint.ConnectedBody();
      if (!own || !own->state || !own->state->body) continue;
      if (other && (!other->state || !other->state->body)) continue;
      j.a = own->state;
      j.b = other ? other->state : nullptr;
      const Transform& t = joint.transform();
      const Vector3 anchorWorld = t.TransformPoint(joint.anchor);
      const Vector3 x = glm::normalize(t.TransformDirection(joint.axis));
      Vector3 y(0, 1, 0);
      if (auto* cone = dynamic_cast<ConeTwistJoint*>(&joint)) y = t.TransformDirection(cone->SwingAxis());
      y = y - x * glm::dot(x, y);
      if (glm::length(y) < 1e-4f) y = std::abs(x.y) < 0.9f ? Vector3(0, 1, 0) - x * x.y : Vector3(1, 0, 0) - x * x.x;
      y = glm::normalize(y);
      const Vector3 z = glm::cross(x, y);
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
        const btTransform hb = bb.getWorldTransform().inverse() * hw;
        auto c = std::make_unique<btHingeConstraint>(ba, bb, ha, hb);
        if (hinge->UseLimits())
          c->setLimit(hinge->MinAngle() * Mathf::Deg2Rad, hinge->MaxAngle() * Mathf::Deg2Rad);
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
      dynamics.addConstraint(j.constraint.get(), !joint.enableCollision);
      ba.activate(true);
      if (j.b) j.b->body->activate(true);
      j.dirty = false;
    }
    for (auto& jp : joints)
      if (jp->dirty) anyJointDirty = true;
  }

  // ---- the step

  void BeginMoves(float dt) {
    for (auto& bp : bodies) {
      BodyState& b = *bp;
      if (!b.body) continue;
      Rigidbody& rb = *b.rb;
      b.drag = rb.drag;
      b.angularDrag = rb.angularDrag;
      b.maxAngular = rb.maxAngularVelocity;
      b.moving = false;
      const bool pending = rb.hasMovePosition || rb.hasMoveRotation;
      if (pending) {
        const btTransform current = BodyObjectPose(b);
        const Vector3 p = rb.hasMovePosition ? rb.movePosition : FromBt(current.getOrigin());
        const Quaternion q = rb.hasMoveRotation ? rb.moveRotation : FromBt(current.getRotation());
        rb.hasMovePosition = rb.hasMoveRotation = false;
        const btTransform target = Pose(p, q) * b.comFrame;
        if (rb.isKinematic) {
          b.moveFrom = b.body->getWorldTransform();
          b.moveTo = target;
          b.moving = !(b.moveFrom.getOrigin() == b.moveTo.getOrigin() && b.moveFrom.getRotation() == b.moveTo.getRotation());
          b.body->setWorldTransform(target);
          for (ColliderState* t : b.triggers) {
            t->object->setWorldTransform(target * b.comFrame.inverse() * t->offset);
            dynamics.updateSingleAabb(t->object.get());
          }
        } else {
          Teleport(b, Pose(p, q));
        }
      }
      if (rb.isKinematic) {
        b.preStepVelocity = b.moving ? (b.moveTo.getOrigin() - b.moveFrom.getOrigin()) / dt : btVector3(0, 0, 0);
      } else {
        b.preStepVelocity = b.body->getLinearVelocity();
      }
    }
  }

  void Sweeps(std::vector<SweepHit>& hits) {
    for (auto& bp : bodies) {
      BodyState& b = *bp;
      if (!b.moving) continue;
      const size_t first = hits.size();
      auto sweep = [&](ColliderState& c, const btTransform& local, btCollisionObject* self) {
        const btTransform from = b.moveFrom * local;
        const btTransform to = b.moveTo * local;
        SweepAllCallback cb(&c, hits, &dispatcher, self);
        cb.m_collisionFilterGroup = static_cast<int>(1u << c.layer);
        cb.m_collisionFilterMask = static_cast<int>(owner.matrix.Mask(c.layer));
        dynamics.convexSweepTest(c.shape.get(), from, to, cb);
      };
      const btTransform inv = b.comFrame.inverse();
      for (ColliderState* c : b.solids) sweep(*c, inv * c->offset, b.body.get());
      for (ColliderState* c : b.triggers) sweep(*c, inv * c->offset, c->object.get());
      // Drop hits on the body's own parts, keep the earliest hit per pair, order along the path.
      std::vector<SweepHit> mine(hits.begin() + static_cast<std::ptrdiff_t>(first), hits.end());
      hits.resize(first);
      std::erase_if(mine, [&](const SweepHit& h) { return h.other->body == &b; });
      std::sort(mine.begin(), mine.end(), [](const SweepHit& x, const SweepHit& y) {
        if (x.fraction != y.fraction) return x.fraction < y.fraction;
        if (x.other->id != y.other->id) return x.other->id < y.other->id;
        return x.mover->id < y.mover->id;
      });
      std::unordered_set<std::uint64_t> seen;
      for (const SweepHit& h : mine)
        if (seen.insert(PairKey(h.mover->id, h.other->id)).second) hits.push_back(h);
    }
  }

  void WriteBack() {
    for (auto& bp : bodies) {
      BodyState& b = *bp;
      if (!b.body) continue;
      const bool kinematic = b.rb->isKinematic;
      if (kinematic ? !b.moving : !b.body->isActive()) continue;
      const btTransform pose = BodyObjectPose(b);
      Transform& t = b.rb->transform();
      t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
      b.lastMatrix = t.LocalToWorldMatrix();
      for (ColliderState* c : b.triggers) {
        c->object->setWorldTransform(pose * c->offset);
        dynamics.updateSingleAabb(c->object.get());
      }
    }
  }

  // ---- events

  struct Event {
    bool trigger = false;
    ColliderState* a = nullptr;  // hears first
    ColliderState* b = nullptr;
    std::vector<ContactPoint> pointsForA;
    std::vector<ContactPoint> pointsForB;
  };

  static Ref<Collider> RefOf(ColliderState* c) { return Ref<Collider>(c->collider); }

  void GatherEvents(const std::vector<SweepHit>& sweeps, std::vector<Event>& events) {
    std::vector<std::uint64_t> now;
    std::unordered_map<std::uint64_t, size_t> index;  // pair -> event slot (new pairs only)
    auto isNew = [&](std::uint64_t key) { return !std::binary_search(touching.begin(), touching.end(), key); };

    for (const SweepHit& h : sweeps) {
      if (!owner.matrix.Collides(h.mover->layer, h.other->layer)) continue;
      const std::uint64_t key = PairKey(h.mover->id, h.other->id);
      now.push_back(key);
      if (!isNew(key) || index.count(key)) continue;
      Event e;
      e.trigger = h.mover->trigger || h.other->trigger;
      e.a = h.mover;
      e.b = h.other;
      const Vector3 p = FromBt(h.point), n = FromBt(h.normal);
      e.pointsForA.push_back({p, n, 0});
      e.pointsForB.push_back({p, -n, 0});
      index[key] = events.size();
      events.push_back(std::move(e));
    }
    const size_t sweepEvents = events.size();

    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
      btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      const int n = m->getNumContacts();
      if (n == 0) continue;
      const btCollisionObject* o0 = m->getBody0();
      const btCollisionObject* o1 = m->getBody1();
      for (int k = 0; k < n; ++k) {
        const btManifoldPoint& pt = m->getContactPoint(k);
        ColliderState* c0 = ColliderOf(o0, pt.m_index0);
        ColliderState* c1 = ColliderOf(o1, pt.m_index1);
        if (!c0 || !c1 || c0 == c1) continue;
        if (!owner.matrix.Collides(c0->layer, c1->layer)) continue;
        const std::uint64_t key = PairKey(c0->id, c1->id);
        now.push_back(key);
        if (!isNew(key)) continue;
        auto it = index.find(key);
        if (it == index.end()) {
          Event e;
          e.trigger = c0->trigger || c1->trigger;
          e.a = c0->id < c1->id ? c0 : c1;
          e.b = c0->id < c1->id ? c1 : c0;
          it = index.emplace(key, events.size()).first;
          events.push_back(std::move(e));
        }
        Event& e = events[it->second];
        // normalWorldOnB points from body 1 towards body 0.
        const Vector3 n01 = FromBt(pt.m_normalWorldOnB);
        const ContactPoint for0{FromBt(pt.getPositionWorldOnB()), n01, pt.getDistance()};
        const ContactPoint for1{FromBt(pt.getPositionWorldOnA()), -n01, pt.getDistance()};
        if (e.a == c0) {
          e.pointsForA.push_back(for0);
          e.pointsForB.push_back(for1);
        } else {
          e.pointsForA.push_back(for1);
          e.pointsForB.push_back(for0);
        }
      }
    }
    std::sort(events.begin() + static_cast<std::ptrdiff_t>(sweepEvents), events.end(),
              [](const Event& x, const Event& y) {
                if (x.a->id != y.a->id) return x.a->id < y.a->id;
                return x.b->id < y.b->id;
              });
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end()), now.end());
    touching = std::move(now);
  }

  struct Side {
    Ref<Collider> self;
    Ref<Collider> other;
    Ref<Rigidbody> selfBody;
    Ref<Rigidbody> otherBody;
    Vector3 relativeVelocity;
    std::vector<ContactPoint> points;
  };

  static bool Hears(Collider* c) {
    return c && c->IsAlive() && c->IsActiveAndEnabled() && c->state;
  }

  void Deliver(bool trigger, Side& side) {
    Collider* self = side.self.Get();
    if (!Hears(self)) return;
    Collider* other = side.other.Get();
    if (!other) return;
    Collision collision;
    if (!trigger) {
      collision.collider = side.other;
      collision.gameObject = Ref<GameObject>(&other->gameObject());
      collision.rigidbody = side.otherBody;
      collision.thisCollider = side.self;
      collision.relativeVelocity = side.relativeVelocity;
      collision.contacts = std::move(side.points);
    }
    auto hooks = [&](GameObject& object) {
      for (Component* comp : object.Components()) {
        if (!Hears(self)) return;
        if (!comp->IsActiveAndEnabled()) continue;
        if (trigger) {
          World::Guard("OnTriggerEnter", comp, [&] { comp->OnTriggerEnter(*other); });
        } else {
          World::Guard("OnCollisionEnter", comp, [&] { comp->OnCollisionEnter(collision); });
        }
      }
    };
    GameObject& selfObject = self->gameObject();
    hooks(selfObject);
    Rigidbody* body = side.selfBody.Get();
    if (body && &body->gameObject() != &selfObject && Hears(self)) hooks(body->gameObject());
    if (!Hears(self)) return;
    // Stream subscribers are guarded by the streams themselves (logged, the others go on).
    if (trigger) {
      const Ref<Collider> otherRef(other);
      self->triggerEnterSubject.OnNext(otherRef);
      if (body && body->IsAlive() && Hears(self)) body->triggerEnterSubject.OnNext(otherRef);
    } else {
      self->collisionEnterSubject->OnNext(collision);
      if (body && body->IsAlive() && Hears(self)) body->collisionEnterSubject->OnNext(collision);
    }
  }

  void Dispatch(std::vector<Event>& events) {
    // Capture everything needed before any hook runs: hooks may remove colliders and bodies.
    struct Pending {
      bool trigger;
      Side first;
      Side second;
    };
    std::vector<Pending> pending;
    pending.reserve(events.size());
    for (Event& e : events) {
      Pending p;
      p.trigger = e.trigger;
      const btVector3 va = e.a->body ? e.a->body->preStepVelocity : btVector3(0, 0, 0);
      const btVector3 vb = e.b->body ? e.b->body->preStepVelocity : btVector3(0, 0, 0);
      Ref<Rigidbody> ra(e.a->body ? e.a->body->rb : nullptr);
      Ref<Rigidbody> rbb(e.b->body ? e.b->body->rb : nullptr);
      p.first = {RefOf(e.a), RefOf(e.b), ra, rbb, FromBt(va - vb), std::move(e.pointsForA)};
      p.second = {RefOf(e.b), RefOf(e.a), rbb, ra, FromBt(vb - va), std::move(e.pointsForB)};
      pending.push_back(std::move(p));
    }
    dispatching = true;
    for (Pending& p : pending) {
      Deliver(p.trigger, p.first);
      Deliver(p.trigger, p.second);
    }
    dispatching = false;
  }

  void Step(float dt) {
    Sync();
    BeginMoves(dt);
    dynamics.stepSimulation(dt, 0, dt);
    std::vector<SweepHit> sweepHits;
    Sweeps(sweepHits);
    WriteBack();
    std::vector<Event> events;
    GatherEvents(sweepHits, events);
    Dispatch(events);
  }
};

// ---- PhysicsWorld

PhysicsWorld::PhysicsWorld(World& w) : WorldSystem(w), impl(std::make_unique<Impl>(*this)) {
  if (!Resources::Exists(SETTINGS_RESOURCE)) {
    Log::Warning(std::string("PhysicsWorld: no resource \"") + SETTINGS_RESOURCE +
                 "\"; using the built-in defaults (every layer collides, gravity (0, -9.81, 0))");
    return;
  }
  if (auto text = Resources::ReadText(SETTINGS_RESOURCE)) {
    LoadSettings(*text, SETTINGS_RESOURCE);
  }
}

PhysicsWorld::~PhysicsWorld() {
  for (auto& c : impl->colliders) {
    c->collider->physics = nullptr;
    c->collider->state = nullptr;
  }
  for (auto& b : impl->bodies) {
    b->rb->physics = nullptr;
    b->rb->state = nullptr;
  }
  for (auto& j : impl->joints) {
    j->joint->physics = nullptr;
    j->joint->state = nullptr;
  }
}

void PhysicsWorld::SetGravity(const Vector3& value) {
  gravity = value;
  impl->dynamics.setGravity(ToBt(value));
  for (auto& b : impl->bodies)
    if (b->body) {
      impl->ApplyGravity(*b);
      b->body->activate(true);
    }
}

void PhysicsWorld::SetCollisionMatrix(const LayerCollisionMatrix& value) {
  if (value == matrix) return;
  matrix = value;
  // Filters live in the broadphase: rebuild every object.
  for (auto& c : impl->colliders) impl->RemoveObject(*c);
  for (auto& c : impl->colliders) c->layer = -1;
  for (auto& b : impl->bodies) b->dirty = true;
  impl->bindingsDirty = true;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  LayerCollisionMatrix m = matrix;
  m.SetCollides(a, b, !ignore);
  SetCollisionMatrix(m);
}

bool PhysicsWorld::LoadSettings(std::string_view json, std::string_view source) {
  std::string error;
  auto settings = LayerCollisionMatrix::Parse(json, &error);
  if (!settings) {
    Log::Warning("PhysicsWorld: " + std::string(source) + ": " + error +
                 "; using the built-in defaults (every layer collides, gravity (0, -9.81, 0))");
    SetCollisionMatrix(LayerCollisionMatrix());
    SetGravity(Vector3(0, -9.81f, 0));
    return false;
  }
  SetCollisionMatrix(settings->matrix);
  SetGravity(settings->gravity);
  return true;
}

bool PhysicsWorld::LoadSettingsFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Warning("PhysicsWorld: cannot read " + path +
                 "; using the built-in defaults (every layer collides, gravity (0, -9.81, 0))");
    SetCollisionMatrix(LayerCollisionMatrix());
    SetGravity(Vector3(0, -9.81f, 0));
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return LoadSettings(text.str(), path);
}

void PhysicsWorld::FixedStep(float dt) {
  if (!(dt > 0)) return;
  ++stepCount;
  impl->Step(dt);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                std::uint32_t layerMask, TriggerQuery triggers) {
  const float len = glm::length(direction);
  if (!(len > 0) || !(maxDistance > 0)) return std::nullopt;
  impl->Sync();
  const float distance = std::min(maxDistance, MAX_RAY_DISTANCE);
  const Vector3 dir = direction / len;
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir * distance);
  RayCallback cb(from, to, layerMask, triggers, false);
  impl->dynamics.rayTest(from, to, cb);
  if (cb.hits.empty()) return std::nullopt;
  const RayHitRecord& h = cb.hits[0];
  RaycastHit hit;
  hit.distance = h.fraction * distance;
  hit.point = origin + dir * hit.distance;
  hit.normal = FromBt(h.normal);
  hit.collider = h.collider->collider;
  hit.rigidbody = h.collider->body ? h.collider->body->rb : nullptr;
  hit.gameObject = &hit.collider->gameObject();
  return hit;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 std::uint32_t layerMask, TriggerQuery triggers) {
  std::vector<RaycastHit> out;
  const float len = glm::length(direction);
  if (!(len > 0) || !(maxDistance > 0)) return out;
  impl->Sync();
  const float distance = std::min(maxDistance, MAX_RAY_DISTANCE);
  const Vector3 dir = direction / len;
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir * distance);
  RayCallback cb(from, to, layerMask, triggers, true);
  impl->dynamics.rayTest(from, to, cb);
  // One hit per collider: the nearest, should a shape report twice.
  std::unordered_map<ColliderState*, size_t> slot;
  out.reserve(cb.hits.size());
  for (const RayHitRecord& h : cb.hits) {
    const float d = h.fraction * distance;
    auto it = slot.find(h.collider);
    if (it != slot.end()) {
      if (d < out[it->second].distance) {
        out[it->second].distance = d;
        out[it->second].point = origin + dir * d;
        out[it->second].normal = FromBt(h.normal);
      }
      continue;
    }
    RaycastHit hit;
    hit.distance = d;
    hit.point = origin + dir * d;
    hit.normal = FromBt(h.normal);
    hit.collider = h.collider->collider;
    hit.rigidbody = h.collider->body ? h.collider->body->rb : nullptr;
    hit.gameObject = &hit.collider->gameObject();
    slot[h.collider] = out.size();
    out.push_back(hit);
  }
  return out;
}

void PhysicsWorld::SortByDistance(std::vector<RaycastHit>& hits) {
  auto order = [](const Collider* c) { return c && c->state ? c->state->id : 0u; };
  std::stable_sort(hits.begin(), hits.end(), [&](const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return order(a.collider) < order(b.collider);
  });
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::uint32_t layerMask,
                                                   TriggerQuery triggers) {
  std::vector<Collider*> out;
  if (!(radius >= 0)) return out;
  impl->Sync();
  btSphereShape sphere(std::max(radius, MIN_EXTENT));
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  OverlapCallback cb(&probe, layerMask, triggers);
  cb.m_collisionFilterGroup = static_cast<int>(ALL_LAYERS);
  cb.m_collisionFilterMask = static_cast<int>(layerMask);
  impl->dynamics.contactTest(&probe, cb);
  std::vector<ColliderState*> found(cb.found.begin(), cb.found.end());
  std::sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->id < b->id; });
  for (ColliderState* c : found) out.push_back(c->collider);
  return out;
}

int PhysicsWorld::BodyCount() const { return static_cast<int>(impl->bodies.size()); }
int PhysicsWorld::ColliderCount() const { return static_cast<int>(impl->colliders.size()); }

// ---- registration

void PhysicsWorld::RegisterCollider(Collider& c) {
  if (c.state) return;
  auto s = std::make_unique<ColliderState>();
  s->collider = &c;
  s->id = ++impl->nextId;
  s->layer = -1;
  c.state = s.get();
  impl->colliders.push_back(std::move(s));
  impl->bindingsDirty = true;
}

void PhysicsWorld::UnregisterCollider(Collider& c) {
  ColliderState* s = c.state;
  if (!s) return;
  impl->RemoveObject(*s);
  if (s->body) s->body->dirty = true;
  c.state = nullptr;
  std::erase_if(impl->colliders, [s](auto& p) { return p.get() == s; });
  impl->bindingsDirty = true;
  // A body must not keep pointing at the freed state: rebuild its lists now.
  for (auto& b : impl->bodies)
    if (b->dirty && b->body) impl->RebuildBody(*b);
}

void PhysicsWorld::ColliderShapeChanged(Collider& c) {
  if (c.state) c.state->shapeDirty = true;
}

void PhysicsWorld::ColliderStructureChanged(Collider& c) {
  if (!c.state) return;
  impl->RemoveObject(*c.state);
  if (c.state->body) c.state->body->dirty = true;
  c.state->layer = -1;
  impl->bindingsDirty = true;
}

Rigidbody* PhysicsWorld::AttachedBody(const Collider& c) const {
  if (!c.state) return nullptr;
  if (impl->bindingsDirty) impl->Rebind();
  return c.state->body ? c.state->body->rb : nullptr;
}

void PhysicsWorld::RegisterBody(Rigidbody& rb) {
  if (rb.state) return;
  auto s = std::make_unique<BodyState>();
  s->rb = &rb;
  s->id = ++impl->nextId;
  rb.state = s.get();
  impl->bodies.push_back(std::move(s));
  impl->bindingsDirty = true;
}

void PhysicsWorld::UnregisterBody(Rigidbody& rb) {
  BodyState* s = rb.state;
  if (!s) return;
  impl->RemoveBody(*s);
  for (auto& c : impl->colliders)
    if (c->body == s) {
      c->body = nullptr;
      c->layer = -1;
      c->childIndex = -1;
    }
  for (auto& j : impl->joints)
    if (j->a == s || j->b == s) impl->RemoveConstraint(*j);
  rb.state = nullptr;
  std::erase_if(impl->bodies, [s](auto& p) { return p.get() == s; });
  impl->bindingsDirty = true;
}

void PhysicsWorld::BodyStructureChanged(Rigidbody& rb) {
  if (!rb.state) return;
  rb.state->dirty = true;
  impl->bindingsDirty = true;
}

void PhysicsWorld::BodyMassChanged(Rigidbody& rb) {
  if (rb.state && rb.state->body) impl->UpdateMassProperties(*rb.state);
}

void PhysicsWorld::BodyGravityChanged(Rigidbody& rb) {
  if (rb.state && rb.state->body) impl->ApplyGravity(*rb.state);
}

Vector3 PhysicsWorld::BodyVelocity(const Rigidbody& rb) const {
  if (!rb.state || !rb.state->body) return rb.velocity;
  return FromBt(rb.state->body->getLinearVelocity());
}

void PhysicsWorld::SetBodyVelocity(Rigidbody& rb, const Vector3& v) {
  if (impl->bindingsDirty) impl->Rebind();
  if (!rb.state || !rb.state->body) return;
  rb.state->body->setLinearVelocity(ToBt(v));
  rb.state->body->activate(true);
}

Vector3 PhysicsWorld::BodyAngularVelocity(const Rigidbody& rb) const {
  if (!rb.state || !rb.state->body) return rb.angularVelocity;
  return FromBt(rb.state->body->getAngularVelocity());
}

void PhysicsWorld::SetBodyAngularVelocity(Rigidbody& rb, const Vector3& w) {
  if (impl->bindingsDirty) impl->Rebind();
  if (!rb.state || !rb.state->body) return;
  rb.state->body->setAngularVelocity(ToBt(w));
  rb.state->body->activate(true);
}

Vector3 PhysicsWorld::BodyCenterOfMass(const Rigidbody& rb) const {
  if (impl->bindingsDirty) impl->Rebind();
  if (!rb.state || !rb.state->body) return rb.centerOfMass;
  return FromBt(rb.state->comFrame.getOrigin());
}

Vector3 PhysicsWorld::BodyWorldCenterOfMass(const Rigidbody& rb) const {
  if (impl->bindingsDirty) impl->Rebind();
  if (!rb.state || !rb.state->body) return rb.transform().TransformPoint(rb.centerOfMass);
  return FromBt(rb.state->body->getWorldTransform().getOrigin());
}

Vector3 PhysicsWorld::BodyInertia(const Rigidbody& rb) const {
  if (impl->bindingsDirty) impl->Rebind();
  return rb.state ? rb.state->inertia : Vector3(0);
}

void PhysicsWorld::BodyAddForce(Rigidbody& rb, const Vector3& force, const Vector3* position, ForceMode mode) {
  if (impl->bindingsDirty) impl->Rebind();
  if (!rb.state || !rb.state->body) return;
  btRigidBody& body = *rb.state->body;
  const btVector3 f = ToBt(force);
  const btVector3 rel = position ? ToBt(*position) - body.getWorldTransform().getOrigin() : btVector3(0, 0, 0);
  const btScalar m = rb.mass;
  switch (mode) {
    case ForceMode::Force:
      body.applyForce(f, rel);
      break;
    case ForceMode::Acceleration:
      body.applyForce(f * m, rel);
      break;
    case ForceMode::Impulse:
      body.applyImpulse(f, rel);
      break;
    case ForceMode::VelocityChange:
      body.applyImpulse(f * m, rel);
      break;
  }
  body.activate(true);
}

void PhysicsWorld::BodyAddTorque(Rigidbody& rb, const Vector3& torque, ForceMode mode) {
  if (impl->bindingsDirty) impl->Rebind();
  if (!rb.state || !rb.state->body) return;
  btRigidBody& body = *rb.state->body;
  const btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force:
      body.applyTorque(t);
      break;
    case ForceMode::Acceleration:
      body.applyTorque(body.getInvInertiaTensorWorld().inverse() * t);
      break;
    case ForceMode::Impulse:
      body.applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      body.setAngularVelocity(body.getAngularVelocity() + t);
      break;
  }
  body.activate(true);
}

void PhysicsWorld::BodyWake(Rigidbody& rb) {
  if (rb.state && rb.state->body) rb.state->body->activate(true);
}

bool PhysicsWorld::BodyIsSleeping(const Rigidbody& rb) const {
  return rb.state && rb.state->body && !rb.state->body->isActive();
}

void PhysicsWorld::RegisterJoint(Joint& j) {
  if (j.state) return;
  auto s = std::make_unique<JointState>();
  s->joint = &j;
  s->id = ++impl->nextId;
  j.state = s.get();
  impl->joints.push_back(std::move(s));
  impl->anyJointDirty = true;
}

void PhysicsWorld::UnregisterJoint(Joint& j) {
  JointState* s = j.state;
  if (!s) return;
  impl->RemoveConstraint(*s);
  j.state = nullptr;
  std::erase_if(impl->joints, [s](auto& p) { return p.get() == s; });
}

void PhysicsWorld::JointChanged(Joint& j) {
  if (!j.state) return;
  j.state->dirty = true;
  impl->anyJointDirty = true;
}

}  // namespace Engine
