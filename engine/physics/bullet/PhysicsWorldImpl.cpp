/*
 * Runs a physics step from scene sync to event dispatch, and keeps the collider list, where each
 * collider stores its own index.
 */
#include "engine/physics/bullet/PhysicsWorldImpl.h"

namespace Engine {

using namespace PhysicsDetail;

PhysicsWorld::Impl::Impl(PhysicsWorld& owner) : owner(owner) { dynamics.setGravity(ToBt(Gravity())); }

PhysicsWorld::Impl::~Impl() {
  // Constraints refer to the bodies they join, so they go first.
  for (auto& j : joints) RemoveConstraint(*j);
  for (auto& c : colliders)
    if (c) RemoveObject(*c);
  for (auto& b : bodies) RemoveBody(*b);
}

void PhysicsWorld::Impl::AddCollider(std::unique_ptr<ColliderState> c) {
  c->slot = colliders.size();
  colliders.push_back(std::move(c));
}

void PhysicsWorld::Impl::RemoveCollider(ColliderState& c) {
  // This list holds raw pointers, so the entry must go before reset() frees the collider.
  if (c.pendingBind) std::erase(pendingBind, &c);
  const std::size_t slot = c.slot;
  colliders[slot].reset();
  ++emptySlots;
  // With 4 slots, 2 empty ones stay (4 <= 4); a third triggers compaction (6 > 4).
  if (emptySlots * 2 <= colliders.size()) return;
  // Half empty: close the gaps, keeping the enabling order.
  std::erase_if(colliders, [](const auto& p) { return !p; });
  for (std::size_t i = 0; i < colliders.size(); ++i) colliders[i]->slot = i;
  emptySlots = 0;
}

void PhysicsWorld::Impl::Step(float dt) {
  Sync();
  BeginMoves(dt);
  // Zero substeps makes Bullet advance once by exactly dt.
  dynamics.stepSimulation(dt, 0, dt);
  std::vector<SweepHit> sweepHits;
  Sweeps(sweepHits);
  WriteBack();
  RecordStepPoses();
  DispatchEvents(sweepHits);
}

}  // namespace Engine
