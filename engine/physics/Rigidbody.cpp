#include "engine/physics/Rigidbody.h"

#include <cassert>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

Rigidbody::Rigidbody() : collisionEnterSubject(std::make_unique<Subject<Collision>>()) {}
Rigidbody::~Rigidbody() = default;

void Rigidbody::SetMass(float value) {
  assert(value > 0 && "mass must be positive");
  mass = value;
  if (physics) physics->BodyMassChanged(*this);
}

void Rigidbody::SetDrag(float value) {
  assert(value >= 0 && "drag must not be negative");
  drag = value;
}

void Rigidbody::SetAngularDrag(float value) {
  assert(value >= 0 && "angular drag must not be negative");
  angularDrag = value;
}

void Rigidbody::SetUseGravity(bool value) {
  if (useGravity == value) return;
  useGravity = value;
  if (physics) physics->BodyGravityChanged(*this);
}

void Rigidbody::SetIsKinematic(bool value) {
  if (isKinematic == value) return;
  if (physics) {
    velocity = physics->BodyVelocity(*this);
    angularVelocity = physics->BodyAngularVelocity(*this);
  }
  isKinematic = value;
  if (value) velocity = angularVelocity = Vector3(0);
  if (physics) physics->BodyStructureChanged(*this);
}

Observable<Collision> Rigidbody::OnCollisionEnterStream() const { return collisionEnterSubject->AsObservable(); }

Vector3 Rigidbody::Velocity() const { return physics ? physics->BodyVelocity(*this) : velocity; }

void Rigidbody::SetVelocity(const Vector3& value) {
  if (isKinematic) return;
  velocity = value;
  if (physics) physics->SetBodyVelocity(*this, value);
}

Vector3 Rigidbody::AngularVelocity() const { return physics ? physics->BodyAngularVelocity(*this) : angularVelocity; }

void Rigidbody::SetAngularVelocity(const Vector3& value) {
  if (isKinematic) return;
  angularVelocity = value;
  if (physics) physics->SetBodyAngularVelocity(*this, value);
}

void Rigidbody::SetMaxAngularVelocity(float value) {
  assert(value >= 0 && "maximum angular velocity must not be negative");
  maxAngularVelocity = value;
}

Vector3 Rigidbody::CenterOfMass() const { return physics ? physics->BodyCenterOfMass(*this) : centerOfMass; }

void Rigidbody::SetCenterOfMass(const Vector3& value) {
  automaticCenterOfMass = false;
  centerOfMass = value;
  if (physics) physics->BodyStructureChanged(*this);
}

void Rigidbody::ResetCenterOfMass() {
  if (automaticCenterOfMass) return;
  automaticCenterOfMass = true;
  if (physics) physics->BodyStructureChanged(*this);
}

Vector3 Rigidbody::WorldCenterOfMass() const {
  return physics ? physics->BodyWorldCenterOfMass(*this) : transform().TransformPoint(centerOfMass);
}

void Rigidbody::SetInertiaTensorRotation(const Quaternion& value) {
  inertiaTensorRotation = glm::normalize(value);
  if (physics) physics->BodyStructureChanged(*this);
}

Vector3 Rigidbody::InertiaTensor() const { return physics ? physics->BodyInertia(*this) : Vector3(0); }

Vector3 Rigidbody::Position() const { return transform().Position(); }

Quaternion Rigidbody::Rotation() const { return transform().Rotation(); }

void Rigidbody::MovePosition(const Vector3& position) {
  hasMovePosition = true;
  movePosition = position;
  if (physics) physics->BodyWake(*this);
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
  hasMoveRotation = true;
  moveRotation = glm::normalize(rotation);
  if (physics) physics->BodyWake(*this);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (isKinematic || !physics) return;
  physics->BodyAddForce(*this, force, nullptr, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
  if (isKinematic || !physics) return;
  physics->BodyAddForce(*this, force, &position, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (isKinematic || !physics) return;
  physics->BodyAddTorque(*this, torque, mode);
}

void Rigidbody::AddExplosionForce(float strength, const Vector3& center, float radius, float upwardsModifier,
                                  ForceMode mode) {
  if (isKinematic || !physics) return;
  const Vector3 com = WorldCenterOfMass();
  const float distance = glm::length(com - center);
  float scale = 1.0f;
  if (radius > 0) {
    if (distance > radius) return;
    scale = 1.0f - distance / radius;
  }
  Vector3 direction = com - (center - Vector3(0, upwardsModifier, 0));
  const float length = glm::length(direction);
  direction = length > 1e-6f ? direction / length : Vector3(0, 1, 0);
  AddForce(direction * (strength * scale), mode);
}

void Rigidbody::WakeUp() {
  if (physics) physics->BodyWake(*this);
}

bool Rigidbody::IsSleeping() const { return physics && physics->BodyIsSleeping(*this); }

void Rigidbody::OnEnable() {
  physics = &world().GetSystem<PhysicsWorld>();
  physics->RegisterBody(*this);
}

void Rigidbody::OnDisable() {
  if (physics) {
    velocity = physics->BodyVelocity(*this);
    angularVelocity = physics->BodyAngularVelocity(*this);
    physics->UnregisterBody(*this);
  }
  physics = nullptr;
}

}  // namespace Engine
