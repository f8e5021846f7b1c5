// Kinematic moves and sweeps: pending MovePosition/MoveRotation put bodies at their targets
// before the step, and every collider of a moved kinematic body is swept from its previous pose
// to the new one after it, so that everything met on the way is found.
#include <algorithm>
#include <unordered_set>

#include "engine/physics/bullet/PhysicsWorldImpl.h"

namespace Engine {

using namespace PhysicsDetail;

namespace {

// Collects every hit of a kinematic sweep; never shortens the sweep.
class SweepAllCallback final : public btCollisionWorld::ConvexResultCallback {
 public:
  // The mover is the collider named in the hits; self is the collision object it belongs to, which
  // is the body for a solid and the collider's own object for a trigger.
  SweepAllCallback(ColliderState* mover, std::vector<SweepHit>& out, btDispatcher* dispatcher, btCollisionObject* self)
      : mover(mover), out(out), dispatcher(dispatcher), self(self) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!ConvexResultCallback::needsCollision(proxy)) return false;
    auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (other == self) return false;
    return dispatcher->needsCollision(self, other);
  }
  // Returning 1 leaves the sweep at full length, so hits farther along are still reported after a
  // near one.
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

}  // namespace

// Must run before the simulation. A kinematic body is put at its target at once, with both ends of
// the move kept for Sweeps; any other body is teleported.
void PhysicsWorld::Impl::BeginMoves(float dt) {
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
      // A move of position alone keeps the current rotation, and the other way round.
      const Vector3 p = rb.hasMovePosition ? rb.movePosition : FromBt(current.getOrigin());
      const Quaternion q = rb.hasMoveRotation ? rb.moveRotation : FromBt(current.getRotation());
      rb.hasMovePosition = rb.hasMoveRotation = false;
      // Bullet places a body by its centre of mass, so the object's pose is carried over by
      // comFrame.
      const btTransform target = Pose(p, q) * b.comFrame;
      if (rb.isKinematic) {
        b.moveFrom = b.body->getWorldTransform();
        b.moveTo = target;
        // A move to the pose the body already has counts as no move: it is not swept and its
        // velocity is zero.
        b.moving =
            !(b.moveFrom.getOrigin() == b.moveTo.getOrigin() && b.moveFrom.getRotation() == b.moveTo.getRotation());
        b.body->setWorldTransform(target);
        for (ColliderState* t : b.triggers) {
          // Triggers have collision objects of their own that do not follow the body, so each is
          // placed from the object's pose and its broadphase box refreshed.
          t->object->setWorldTransform(target * b.comFrame.inverse() * t->offset);
          dynamics.updateSingleAabb(t->object.get());
        }
      } else {
        Teleport(b, Pose(p, q));
      }
    }
    if (rb.isKinematic) {
      // The velocity comes from the path: 0.5 units in a dt of 0.02 gives 25 units a second.
      b.preStepVelocity = b.moving ? (b.moveTo.getOrigin() - b.moveFrom.getOrigin()) / dt : btVector3(0, 0, 0);
    } else {
      b.preStepVelocity = b.body->getLinearVelocity();
    }
  }
}

// Relies on moving, moveFrom and moveTo as BeginMoves set them for this step.
void PhysicsWorld::Impl::Sweeps(std::vector<SweepHit>& hits) {
  for (auto& bp : bodies) {
    BodyState& b = *bp;
    if (!b.moving) continue;
    const size_t first = hits.size();
    auto sweep = [&](ColliderState& c, const btTransform& local, btCollisionObject* self) {
      const btTransform from = b.moveFrom * local;
      const btTransform to = b.moveTo * local;
      SweepAllCallback cb(&c, hits, &dispatcher, self);
      cb.m_collisionFilterGroup = static_cast<int>(1u << c.layer);
      cb.m_collisionFilterMask = static_cast<int>(Matrix().Mask(c.layer));
      dynamics.convexSweepTest(c.shape.get(), from, to, cb);
    };
    // Collider offsets are relative to the object, while moveFrom and moveTo are centre of mass
    // poses; this inverse bridges the two.
    const btTransform inv = b.comFrame.inverse();
    for (ColliderState* c : b.solids) sweep(*c, inv * c->offset, b.body.get());
    for (ColliderState* c : b.triggers) sweep(*c, inv * c->offset, c->object.get());
    // Drop hits on the body's own parts, keep the earliest hit per pair, order along the path.
    std::vector<SweepHit> mine(hits.begin() + static_cast<std::ptrdiff_t>(first), hits.end());
    // Only this body's hits are taken out and filtered; those of earlier bodies stay in place.
    hits.resize(first);
    std::erase_if(mine, [&](const SweepHit& h) { return h.other->body == &b; });
    // Ties in fraction are settled by ids, so the result does not depend on the order in which
    // Bullet reports hits.
    std::sort(mine.begin(), mine.end(), [](const SweepHit& x, const SweepHit& y) {
      if (x.fraction != y.fraction) return x.fraction < y.fraction;
      if (x.other->id != y.other->id) return x.other->id < y.other->id;
      return x.mover->id < y.mover->id;
    });
    // With the hits sorted, the first of a pair is the earliest: of hits at 0.3 and 0.7 on one
    // wall, the one at 0.3 stays.
    std::unordered_set<std::uint64_t> seen;
    for (const SweepHit& h : mine)
      if (seen.insert(PairKey(h.mover->id, h.other->id)).second) hits.push_back(h);
  }
}

}  // namespace Engine
