#include "engine/physics/bullet/BulletWorld.h"

#include "engine/physics/bullet/States.h"

namespace Engine::PhysicsDetail {

namespace {

// Whether two collision objects may make contacts or trigger overlaps: not both static, not
// parts of one body.
bool PairAllowed(const btCollisionObject* a, const btCollisionObject* b) {
  BodyState* ba = BodyOf(a);
  BodyState* bb = BodyOf(b);
  if (!ba && !bb) return false;
  if (ba == bb) return false;
  return true;
}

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

// Velocity of a body's material at a world point as the step began (nothing for static
// objects). A dynamic body's linear velocity is taken from before this step's gravity, so that
// a body resting on a slope reads as resting, not as sliding by one step of falling.
btVector3 PointVelocity(const btCollisionObject* object, const btVector3& point) {
  const btRigidBody* body = btRigidBody::upcast(object);
  if (!body || object->getUserIndex() != KIND_BODY) return btVector3(0, 0, 0);
  const auto* state = static_cast<const BodyState*>(object->getUserPointer());
  const btVector3 linear = body->isKinematicObject() ? body->getLinearVelocity() : state->preStepVelocity;
  return linear + body->getAngularVelocity().cross(point - body->getCenterOfMassPosition());
}

// Bullet calls this for every contact point it adds or refreshes where either object carries
// CF_CUSTOM_MATERIAL_CALLBACK (those with a collider of other than the default material;
// PhysicsWorld::Impl::SetSurface): the friction and restitution of the point
// from the two colliders' materials. The wrappers hold the touching shape itself (a compound's
// child), whose user pointer is its collider.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                      const btCollisionObjectWrapper* w1, int, int) {
  auto* c0 = static_cast<ColliderState*>(w0->getCollisionShape()->getUserPointer());
  auto* c1 = static_cast<ColliderState*>(w1->getCollisionShape()->getUserPointer());
  if (!c0 || !c1 || !c0->collider || !c1->collider) return false;
  const PhysicsMaterial& m0 = c0->collider->Material();
  const PhysicsMaterial& m1 = c1->collider->Material();
  const btVector3 relative = PointVelocity(w0->getCollisionObject(), cp.getPositionWorldOnA()) -
                             PointVelocity(w1->getCollisionObject(), cp.getPositionWorldOnB());
  const btVector3& normal = cp.m_normalWorldOnB;
  const btVector3 sliding = relative - normal * relative.dot(normal);
  const bool sticking = sliding.length2() < PhysicsMaterial::STICK_SPEED * PhysicsMaterial::STICK_SPEED;
  cp.m_combinedFriction =
      sticking
          ? PhysicsMaterial::Combine(m0.staticFriction, m0.frictionCombine, m1.staticFriction, m1.frictionCombine)
          : PhysicsMaterial::Combine(m0.dynamicFriction, m0.frictionCombine, m1.dynamicFriction, m1.frictionCombine);
  cp.m_combinedRestitution = PhysicsMaterial::Combine(m0.bounciness, m0.bounceCombine, m1.bounciness, m1.bounceCombine);
  return true;
}

}  // namespace

bool FilterCallback::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
      !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
    return false;
  return PairAllowed(static_cast<btCollisionObject*>(p0->m_clientObject),
                     static_cast<btCollisionObject*>(p1->m_clientObject));
}

bool Dispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
  if (!a->isActive() && !b->isActive()) return false;
  if (!a->checkCollideWith(b) || !b->checkCollideWith(a)) return false;
  return PairAllowed(a, b);
}

void DynamicsWorld::integrateTransforms(btScalar dt) {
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

BulletWorld::BulletWorld() {
  broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
  dynamics.getDispatchInfo().m_useContinuous = true;
  // Static objects change only through the scene sync, which refreshes their bounds itself.
  dynamics.setForceUpdateAllAabbs(false);
  // Process-wide in Bullet; the same function for every world.
  gContactAddedCallback = CombineMaterials;
}

}  // namespace Engine::PhysicsDetail
