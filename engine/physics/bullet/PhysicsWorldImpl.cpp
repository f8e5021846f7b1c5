/*
 * Runs the stages of a physics step in their required order, and on destruction removes
 * constraints before the objects and bodies they tie.
 */
#include "engine/physics/bullet/PhysicsWorldImpl.h"

namespace Engine {

using namespace PhysicsDetail;

PhysicsWorld::Impl::Impl(PhysicsWorld& owner) : owner(owner) { dynamics.setGravity(ToBt(Gravity())); }

PhysicsWorld::Impl::~Impl() {
  for (auto& j : joints) RemoveConstraint(*j);
  for (auto& c : colliders) RemoveObject(*c);
  for (auto& b : bodies) RemoveBody(*b);
}

void PhysicsWorld::Impl::Step(float dt) {
  Sync();
  BeginMoves(dt);
  // With zero substeps Bullet advances once by exactly dt, without accumulating time itself.
  dynamics.stepSimulation(dt, 0, dt);
  std::vector<SweepHit> sweepHits;
  Sweeps(sweepHits);
  WriteBack();
  RecordStepPoses();
  DispatchEvents(sweepHits);
}

}  // namespace Engine
