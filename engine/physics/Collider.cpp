#include "engine/physics/Collider.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

Collider::Collider() : collisionEnterSubject(std::make_unique<Subject<Collision>>()) {}
Collider::~Collider() = default;

Observable<Collision> Collider::OnCollisionEnterStream() const { return collisionEnterSubject->AsObservable(); }

void Collider::SetIsTrigger(bool value) {
  if (isTrigger == value) return;
  isTrigger = value;
  if (physics) physics->ColliderStructureChanged(*this);
}

Rigidbody* Collider::AttachedRigidbody() const { return physics ? physics->AttachedBody(*this) : nullptr; }

ColliderShape Collider::WorldShape() const { return ScaledShape(transform().LossyScale()); }

void Collider::ShapeChanged() {
  if (physics) physics->ColliderShapeChanged(*this);
}

void Collider::OnEnable() {
  physics = &world().GetSystem<PhysicsWorld>();
  physics->RegisterCollider(*this);
}

void Collider::OnDisable() {
  if (physics) physics->UnregisterCollider(*this);
  physics = nullptr;
}

}  // namespace Engine
