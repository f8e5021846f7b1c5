/*
 * Keeps a body's settings in fields and carries them over to Bullet while a Bullet body exists.
 * OnEnable registers with the PhysicsWorld, which fills `state`, but state->body can still be
 * missing then, so methods test both. Changes to how the body is built only mark it dirty through
 * StructureChanged, while velocity and force calls go through BoundBody, which brings the bindings
 * up to date first. OnDisable copies the velocities back into the fields before the state is
 * freed.
 */
#include "engine/physics/Rigidbody.h"

#include <cassert>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/PhysicsWorldImpl.h"

namespace Engine {

using namespace PhysicsDetail;

Rigidbody::Rigidbody() : collisionEnterSubject(std::make_unique<Subject<Collision>>()) {}
Rigidbody::~Rigidbody() = default;

void Rigidbody::SetMass(float value) {
  assert(value > 0 && "mass must be positive");
  mass = value;
  if (state && state->body) physics->impl->UpdateMassProperties(*state);
}

void Rigidbody::SetDrag(float value) {
  assert(value >= 0 && "drag must not be negative");
  // Only stored: unlike SetMass, this sends nothing to the Bullet body.
  drag = value;
}

void Rigidbody::SetAngularDrag(float value) {
  assert(value >= 0 && "angular drag must not be negative");
  angularDrag = value;
}

void Rigidbody::SetUseGravity(bool value) {
  if (useGravity == value) return;
  useGravity = value;
  if (state && state->body) physics->impl->ApplyGravity(*state);
}

void Rigidbody::SetIsKinematic(bool value) {
  if (isKinematic == value) return;
  if (physics) {
    // Takes the live velocities out of Bullet before the body is marked for rebuilding. The fields
    // may be old, as the simulation changes only Bullet's own values.
    velocity = Velocity();
    angularVelocity = AngularVelocity();
  }
  isKinematic = value;
  // Turning kinematic drops the motion; turning dynamic keeps what was just read.
  if (value) velocity = angularVelocity = Vector3(0);
  StructureChanged();
}

Observable<Collision> Rigidbody::OnCollisionEnterStream() const { return collisionEnterSubject->AsObservable(); }

// Only sets flags, so several changes in a row are taken up together instead of each forcing a
// rebuild.
void Rigidbody::StructureChanged() {
  if (!state || !physics) return;
  state->dirty = true;
  physics->impl->bindingsDirty = true;
}

BodyState* Rigidbody::BoundBody() const {
  if (!physics) return nullptr;
  // Binding may create or replace state->body, so the pointer is read only afterwards. Do not hold
  // a btRigidBody pointer from before this call.
  physics->impl->EnsureBound();
  return state && state->body ? state : nullptr;
}

Vector3 Rigidbody::Velocity() const {
  return state && state->body ? FromBt(state->body->getLinearVelocity()) : velocity;
}

void Rigidbody::SetVelocity(const Vector3& value) {
  if (isKinematic) return;
  // The field is set even without a body, so Velocity() returns this value while the component is
  // disabled.
  velocity = value;
  if (BodyState* s = BoundBody()) {
    s->body->setLinearVelocity(ToBt(value));
    // Setting a velocity does not wake a Bullet body, and a sleeping one would not move.
    s->body->activate(true);
  }
}

Vector3 Rigidbody::AngularVelocity() const {
  return state && state->body ? FromBt(state->body->getAngularVelocity()) : angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& value) {
  if (isKinematic) return;
  angularVelocity = value;
  if (BodyState* s = BoundBody()) {
    s->body->setAngularVelocity(ToBt(value));
    s->body->activate(true);
  }
}

void Rigidbody::SetMaxAngularVelocity(float value) {
  assert(value >= 0 && "maximum angular velocity must not be negative");
  maxAngularVelocity = value;
}

// With a body this is the center in use, which may have been computed automatically; the field
// holds only the value last set by hand.
Vector3 Rigidbody::CenterOfMass() const { return BoundBody() ? FromBt(state->comFrame.getOrigin()) : centerOfMass; }

void Rigidbody::SetCenterOfMass(const Vector3& value) {
  automaticCenterOfMass = false;
  centerOfMass = value;
  StructureChanged();
}

void Rigidbody::ResetCenterOfMass() {
  if (automaticCenterOfMass) return;
  automaticCenterOfMass = true;
  StructureChanged();
}

Vector3 Rigidbody::WorldCenterOfMass() const {
  // The origin of a Bullet body's transform is its center of mass, not the object's pivot.
  if (const BodyState* s = BoundBody()) return FromBt(s->body->getWorldTransform().getOrigin());
  return transform().TransformPoint(centerOfMass);
}

void Rigidbody::SetInertiaTensorRotation(const Quaternion& value) {
  inertiaTensorRotation = glm::normalize(value);
  StructureChanged();
}

Vector3 Rigidbody::InertiaTensor() const {
  if (!physics) return Vector3(0);
  physics->impl->EnsureBound();
  return state ? state->inertia : Vector3(0);
}

void Rigidbody::SetInterpolation(bool value) {
  if (interpolation == value) return;
  interpolation = value;
  // The next step records its pose afresh.
  if (state) state->havePoses = false;
}

// While the transform shows a drawn pose, the simulated one is the body's; once the game has
// written over the drawn pose, the written one is (the body is teleported there at the next step).
bool Rigidbody::ShowsDrawnPose() const {
  // The comparison is exact and uses the world matrix, so a small write by the game or a moved
  // parent both end the match.
  return state && state->body && state->displaced && transform().LocalToWorldMatrix() == state->displayMatrix;
}

Vector3 Rigidbody::Position() const {
  if (ShowsDrawnPose()) return FromBt(physics->impl->BodyObjectPose(*state).getOrigin());
  return transform().Position();
}

Quaternion Rigidbody::Rotation() const {
  if (ShowsDrawnPose()) return FromBt(physics->impl->BodyObjectPose(*state).getRotation());
  return transform().Rotation();
}

// Only records the target for the step to take up; a second call before then replaces the first.
// Position and rotation have separate flags, so either can be given alone.
void Rigidbody::MovePosition(const Vector3& position) {
  hasMovePosition = true;
  movePosition = position;
  WakeUp();
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
  hasMoveRotation = true;
  moveRotation = glm::normalize(rotation);
  WakeUp();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (isKinematic) return;
  ApplyForce(force, nullptr, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
  if (isKinematic) return;
  ApplyForce(force, &position, mode);
}

namespace {

// The torque part of a force or of AddTorque, by mode: Force and Impulse go through the
// inertia; Acceleration and VelocityChange ignore it (rad/s² and rad/s whatever the shape).
void ApplyTorque(btRigidBody& body, const btVector3& t, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force: body.applyTorque(t); break;
    // Bullet multiplies torque by the inverse inertia, so multiplying by the inertia first cancels
    // it out and leaves t as the angular acceleration.
    case ForceMode::Acceleration: body.applyTorque(body.getInvInertiaTensorWorld().inverse() * t); break;
    case ForceMode::Impulse: body.applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange: body.setAngularVelocity(body.getAngularVelocity() + t); break;
  }
}

}  // namespace

// Forces gather in Bullet until the next step, while impulses change the velocity at once. With a
// position, the lever runs from the center of mass: a force of (0, 0, 10) applied 2 units along +x
// from it adds a torque of (0, -20, 0).
void Rigidbody::ApplyForce(const Vector3& force, const Vector3* position, ForceMode mode) {
  BodyState* bound = BoundBody();
  if (!bound) return;
  btRigidBody& body = *bound->body;
  const btVector3 f = ToBt(force);
  const btScalar m = mass;
  switch (mode) {
    case ForceMode::Force: body.applyCentralForce(f); break;
    // Bullet divides by the mass, so the product cancels it: 3 units/s² on a mass of 2 becomes a
    // force of 6, and 6 / 2 is 3 again. VelocityChange does the same with an impulse.
    case ForceMode::Acceleration: body.applyCentralForce(f * m); break;
    case ForceMode::Impulse: body.applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: body.applyCentralImpulse(f * m); break;
  }
  // The lever's torque by the same mode, exactly as AddTorque would apply it.
  if (position) ApplyTorque(body, (ToBt(*position) - body.getWorldTransform().getOrigin()).cross(f), mode);
  body.activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (isKinematic) return;
  BodyState* bound = BoundBody();
  if (!bound) return;
  btRigidBody& body = *bound->body;
  ApplyTorque(body, ToBt(torque), mode);
  body.activate(true);
}

void Rigidbody::AddExplosionForce(float strength, const Vector3& center, float radius, float upwardsModifier,
                                  ForceMode mode) {
  if (isKinematic || !physics) return;
  const Vector3 com = WorldCenterOfMass();
  const float distance = glm::length(com - center);
  // A radius of 0 or less means full strength at any distance.
  float scale = 1.0f;
  if (radius > 0) {
    if (distance > radius) return;
    // Linear falloff: with radius 10, a center of mass 4 units away gets 0.6 of the strength, and
    // one exactly at the radius gets 0.
    scale = 1.0f - distance / radius;
  }
  // A positive modifier lowers the center for the direction only, which tilts the push upwards.
  // The falloff above still uses the real center.
  Vector3 direction = com - (center - Vector3(0, upwardsModifier, 0));
  const float length = glm::length(direction);
  // A center of mass at the lowered center gives no direction to normalize, so the push goes
  // straight up instead of dividing by zero.
  direction = length > 1e-6f ? direction / length : Vector3(0, 1, 0);
  AddForce(direction * (strength * scale), mode);
}

void Rigidbody::WakeUp() {
  if (state && state->body) state->body->activate(true);
}

// Without a Bullet body the answer is false, so false does not prove that the body is being
// simulated.
bool Rigidbody::IsSleeping() const { return state && state->body && !state->body->isActive(); }

void Rigidbody::OnEnable() {
  physics = &world().GetSystem<PhysicsWorld>();
  physics->RegisterBody(*this);
}

void Rigidbody::OnDisable() {
  if (physics) {
    // Must come before UnregisterBody, which clears `state`; after that Velocity() would just
    // return the old field. When the PhysicsWorld was destroyed first, physics is already null and
    // the fields stay as they were.
    velocity = Velocity();
    angularVelocity = AngularVelocity();
    physics->UnregisterBody(*this);
  }
  physics = nullptr;
}

}  // namespace Engine
