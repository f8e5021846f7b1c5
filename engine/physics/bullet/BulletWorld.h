#pragma once
// The Bullet world as the engine sets it up: a broadphase filter, a dispatcher that admits
// kinematic pairs, and a dynamics world with the engine's own integration. Private to
// engine/physics/.
#include <btBulletDynamicsCommon.h>

// Bullet's elementary functions must be the engine's, or a run parts from one host to another.
#ifndef VELMORANT_BULLET_MATHS
#error "this Bullet calls the C library's maths: build it with tools/build-bullet.sh (tools/install.sh)"
#endif

namespace Engine::PhysicsDetail {

/// Applies the layer filters and drops static–static pairs and pairs within one body.
class FilterCallback final : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

/// Admits kinematic–static and kinematic–kinematic pairs, which Bullet's own dispatcher leaves
/// out, so that kinematic bodies report contacts at rest too.
class Dispatcher final : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
};

/// The discrete dynamics world with the engine's own integration: drag as 1 / (1 + k dt), the
/// angular velocity cap, and CCD motion clamping that works for compound shapes too.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  void createPredictiveContacts(btScalar) override {}
  void integrateTransforms(btScalar dt) override;
};

/// The parts of one Bullet world, made and wired together.
struct BulletWorld {
  BulletWorld();
  btDefaultCollisionConfiguration configuration;
  Dispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  FilterCallback filter;
  btSequentialImpulseConstraintSolver solver;
  DynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};
};

}  // namespace Engine::PhysicsDetail
