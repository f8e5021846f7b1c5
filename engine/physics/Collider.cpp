/*
 * Holds a collider's settings and hands changes to the physics world. Enabling registers the
 * collider, which gives it a `state`; without one the setters only store their values. Shape
 * changes raise dirty flags, while a trigger change removes the old object at once and queues a
 * new binding.
 */
#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/PhysicsWorldImpl.h"

namespace Engine {

Collider::Collider() : collisionEnterSubject(std::make_unique<Subject<Collision>>()) {}
Collider::~Collider() = default;

Observable<Collision> Collider::OnCollisionEnterStream() const { return collisionEnterSubject->AsObservable(); }

void Collider::SetIsTrigger(bool value) {
  if (isTrigger == value) return;
  isTrigger = value;
  if (!physics || !state) return;
  // A trigger has an object of its own, a solid collider is part of its body: bind it anew.
  physics->impl->RemoveObject(*state);
  if (state->body) state->body->dirty = true;
  state->layer = -1;
  physics->impl->NeedsBinding(*state);
}

void Collider::SetMaterial(const PhysicsMaterial& value) {
  // Written so that NaN reads as 0 too.
  auto atLeastZero = [](float v) { return v >= 0 ? v : 0.0f; };
  // Copies the combine rules along with the numbers, which are then clamped: bounciness 1.5
  // becomes 1, friction -0.2 becomes 0.
  material = value;
  material.dynamicFriction = atLeastZero(value.dynamicFriction);
  material.staticFriction = atLeastZero(value.staticFriction);
  material.bounciness = std::min(atLeastZero(value.bounciness), 1.0f);
  if (physics && state) physics->impl->MaterialChanged(*state);
}

Rigidbody* Collider::AttachedRigidbody() const {
  if (!physics || !state) return nullptr;
  // Registration only queues a binding, so pending ones are settled before `body` is read.
  physics->impl->EnsureBound();
  return state->body ? state->body->rb : nullptr;
}

ColliderShape Collider::WorldShape() const { return ScaledShape(transform().LossyScale()); }

void Collider::ShapeChanged() {
  // A set `state` implies a set `physics`: OnEnable assigns `physics` before registering.
  if (!state) return;
  state->shapeDirty = true;
  physics->impl->anyShapeDirty = true;
}

void Collider::OnEnable() {
  physics = &world().GetSystem<PhysicsWorld>();
  physics->RegisterCollider(*this);
}

void Collider::OnDisable() {
  // `physics` is already null when the world was destroyed first.
  if (physics) physics->UnregisterCollider(*this);
  physics = nullptr;
}

}  // namespace Engine
