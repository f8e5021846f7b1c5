/*
 * Holds the parameters common to joints and registers the joint with the PhysicsWorld from
 * OnEnable until OnDisable. Setters do not rebuild the constraint themselves: they store the value
 * and flag both the joint's state and the world.
 */
#include "engine/physics/Joint.h"

#include <cassert>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/PhysicsWorldImpl.h"

namespace Engine {

Joint::~Joint() = default;

Rigidbody* Joint::ConnectedBody() const { return connectedBody.Get(); }

void Joint::SetConnectedBody(Rigidbody* body) {
  connectedBody = Ref<Rigidbody>(body);
  ParametersChanged();
}

void Joint::SetAnchor(const Vector3& value) {
  anchor = value;
  ParametersChanged();
}

void Joint::SetAxis(const Vector3& value) {
  assert(glm::length(value) > 0 && "joint axis must not be zero");
  axis = glm::normalize(value);
  ParametersChanged();
}

void Joint::SetEnableCollision(bool value) {
  enableCollision = value;
  ParametersChanged();
}

void Joint::ParametersChanged() {
  // A joint that is not registered has nothing to flag; its new values wait in the fields.
  if (!physics || !state) return;
  state->dirty = true;
  physics->impl->anyJointDirty = true;
}

void Joint::OnEnable() {
  physics = &world().GetSystem<PhysicsWorld>();
  physics->RegisterJoint(*this);
}

void Joint::OnDisable() {
  if (physics) physics->UnregisterJoint(*this);
  // ParametersChanged tests this pointer, so setters on a disabled joint only store.
  physics = nullptr;
}

}  // namespace Engine
