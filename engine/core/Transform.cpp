/*
 * Keeps each node's pose as local values and works out its world matrix and world rotation on
 * demand, walking up the parents and caching the two separately. Setters for world values convert
 * into the parent's space and end in the local setters, which mark the node and its subtree stale.
 * Reads clear those marks on the way, so a getter also decides whether the next move takes a new
 * version stamp. Re-parenting and sibling order edit the parent's child list directly.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cassert>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.h"

namespace Engine {

void Transform::MarkDirty() {
  // Repeated moves with no read in between share one stamp: three SetLocalPosition calls in a row
  // on a node that was just read advance the scene version once.
  if (!Unread()) MarkDirty(world().NextSceneVersion());
}

void Transform::MarkDirty(std::uint64_t stamp) {
  dirty = true;
  rotationDirty = true;
  version = stamp;
  // The whole subtree gets the same stamp. An unread child can be skipped with everything below
  // it, because its descendants are unread too.
  for (Transform* c : children)
    if (!c->Unread()) c->MarkDirty(stamp);
}

void Transform::SetLocalPosition(const Vector3& value) {
  localPosition = value;
  MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& value) {
  // Kept at unit length because the matrix conversion yields a pure rotation only for a unit
  // quaternion.
  localRotation = glm::normalize(value);
  MarkDirty();
}
void Transform::SetLocalScale(const Vector3& value) {
  localScale = value;
  MarkDirty();
}
Vector3 Transform::LocalEulerAngles() const { return QuaternionToEuler(localRotation); }
void Transform::SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(EulerToQuaternion(degrees)); }

// Returns a reference to the cache, whose contents change at the first read after a move; copy it
// to keep an old pose.
const Matrix4& Transform::LocalToWorldMatrix() const {
  if (dirty) {
    // translate × rotate × scale, composed in place: the rotation's columns scaled, the
    // position as the last column (the products of the full matrices, less their zero terms).
    Matrix4 local = glm::mat4_cast(localRotation);
    local[0] *= localScale.x;
    local[1] *= localScale.y;
    local[2] *= localScale.z;
    local[3] = Vector4(localPosition, 1.0f);
    localToWorld = parent ? parent->LocalToWorldMatrix() * local : local;
    dirty = false;
  }
  return localToWorld;
}

Matrix4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

Vector3 Transform::Position() const { return Vector3(LocalToWorldMatrix()[3]); }

void Transform::SetPosition(const Vector3& value) {
  if (parent) {
    SetLocalPosition(Vector3(parent->WorldToLocalMatrix() * Vector4(value, 1.0f)));
  } else {
    SetLocalPosition(value);
  }
}

Quaternion Transform::Rotation() const {
  if (rotationDirty) {
    // Renormalised at each level so that rounding errors do not build up down a deep hierarchy.
    worldRotation = parent ? glm::normalize(parent->Rotation() * localRotation) : localRotation;
    rotationDirty = false;
  }
  return worldRotation;
}

void Transform::SetRotation(const Quaternion& value) {
  if (parent) {
    // World rotation is parent * local, so the local one is the parent's inverse applied from the
    // left.
    SetLocalRotation(glm::inverse(parent->Rotation()) * value);
  } else {
    SetLocalRotation(value);
  }
}

Vector3 Transform::EulerAngles() const { return QuaternionToEuler(Rotation()); }
void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(EulerToQuaternion(degrees)); }

Vector3 Transform::LossyScale() const {
  // Undo the world rotation, then read the diagonal.
  const glm::mat3 m(LocalToWorldMatrix());
  const glm::mat3 unrotated = glm::mat3_cast(glm::inverse(Rotation())) * m;
  return Vector3(unrotated[0][0], unrotated[1][1], unrotated[2][2]);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

Vector3 Transform::Forward() const { return Rotation() * Vector3(0, 0, 1); }
Vector3 Transform::Right() const { return Rotation() * Vector3(1, 0, 0); }
Vector3 Transform::Up() const { return Rotation() * Vector3(0, 1, 0); }

Vector3 Transform::TransformPoint(const Vector3& local) const {
  return Vector3(LocalToWorldMatrix() * Vector4(local, 1.0f));
}
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  return Vector3(WorldToLocalMatrix() * Vector4(world, 1.0f));
}
Vector3 Transform::TransformDirection(const Vector3& local) const { return Rotation() * local; }
Vector3 Transform::InverseTransformDirection(const Vector3& world) const { return glm::inverse(Rotation()) * world; }
Vector3 Transform::TransformVector(const Vector3& local) const {
  return Vector3(LocalToWorldMatrix() * Vector4(local, 0.0f));
}

void Transform::Translate(const Vector3& delta, bool worldSpace) {
  // A local delta is rotated but not scaled: with a yaw of 90 degrees, (0, 0, 1) moves the object
  // one world unit along +x.
  SetPosition(Position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool worldSpace) {
  const Quaternion q = EulerToQuaternion(eulerDegrees);
  if (worldSpace) {
    SetRotation(q * Rotation());
  } else {
    SetLocalRotation(localRotation * q);
  }
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
  SetRotation(LookRotation(worldPoint - Position(), worldUp));
}

void Transform::DetachFromParent() {
  if (!parent) return;
  auto& siblings = parent->children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  assert(newParent != this && (!newParent || !newParent->IsChildOf(this)) && "parenting under itself");
  if (newParent == parent) return;
  // Read while the old parent is still attached. The reads also clear the stale marks, so the
  // MarkDirty below takes a fresh stamp even when the local values are kept.
  const Vector3 wp = Position();
  const Quaternion wr = Rotation();
  const Vector3 ws = LossyScale();
  DetachFromParent();
  parent = newParent;
  if (parent) parent->children.push_back(this);
  if (worldPositionStays) {
    if (parent) {
      localPosition = Vector3(parent->WorldToLocalMatrix() * Vector4(wp, 1.0f));
      localRotation = glm::normalize(glm::inverse(parent->Rotation()) * wr);
      const Vector3 ps = parent->LossyScale();
      // A world scale of 6 under a parent scale of 2 becomes 3; a zero parent axis gives 0 instead
      // of a division by zero.
      localScale = Vector3(ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0);
    } else {
      localPosition = wp;
      localRotation = wr;
      localScale = ws;
    }
  }
  MarkDirty();
  gameObject().RecomputeActive(parent ? parent->gameObject().ActiveInHierarchy() : true);
}

int Transform::SiblingIndex() const {
  if (!parent) return 0;
  auto& s = parent->children;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent) return;
  auto& s = parent->children;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // The index counts places among the other siblings: in A, B, C, moving A to 1 gives B, A, C, and
  // 9 is clamped to 2, the end.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

Transform* Transform::Find(const std::string& name) const {
  for (Transform* c : children)
    if (c->gameObject().Name() == name && c->IsAlive()) return c;
  return nullptr;
}

Transform* Transform::Root() {
  Transform* t = this;
  while (t->parent) t = t->parent;
  return t;
}

// A transform counts as a child of itself, which lets SetParent's assertion catch cycles; a null
// `other` gives false.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent)
    if (t == other) return true;
  return false;
}

}  // namespace Engine
