#pragma once
// The records the physics world keeps for each collider, body and joint, and the way back
// from a Bullet collision object to them. Private to engine/physics/.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"

namespace Engine {

class Joint;
class Rigidbody;
class Transform;

namespace PhysicsDetail {

/// What a Bullet collision object's user pointer is (its user index says which).
constexpr int KIND_BODY = 1;
constexpr int KIND_COLLIDER = 2;

struct BodyState;

/// A transform version no transform has: compares unequal until the first sync.
constexpr std::uint64_t NO_VERSION = ~std::uint64_t{0};

struct ColliderState {
  Collider* collider = nullptr;
  const Transform* transform = nullptr;  // the collider's own
  std::uint32_t id = 0;
  std::size_t slot = 0;      // its place in PhysicsWorld::Impl::colliders
  bool pendingBind = false;  // in PhysicsWorld::Impl::pendingBind
  std::unique_ptr<btConvexShape> shape;
  ColliderShape desc;
  int capsuleAxis = -1;
  // Shape frame in the owner's rigid frame: the body object's frame for attached colliders,
  // the collider object's own frame for static ones.
  btTransform offset = btTransform::getIdentity();
  BodyState* body = nullptr;
  int childIndex = -1;
  // Own collision object: static colliders and triggers.
  std::unique_ptr<btCollisionObject> object;
  bool trigger = false;
  int layer = 0;
  Matrix4 lastMatrix{0.0f};
  Matrix4 lastRelative{0.0f};
  std::uint64_t lastVersion = NO_VERSION;  // of `transform` when last compared
  bool shapeDirty = true;
};

struct JointState {
  Joint* joint = nullptr;
  std::uint32_t id = 0;
  std::unique_ptr<btTypedConstraint> constraint;
  BodyState* a = nullptr;
  BodyState* b = nullptr;
  bool dirty = true;
};

struct BodyState {
  Rigidbody* rb = nullptr;
  const Transform* transform = nullptr;  // the body's object's
  std::uint32_t id = 0;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btEmptyShape> empty;
  std::vector<ColliderState*> solids;
  std::vector<ColliderState*> triggers;
  btTransform comFrame = btTransform::getIdentity();
  Vector3 inertia{0, 0, 0};
  Matrix4 lastMatrix{0.0f};
  std::uint64_t lastVersion = NO_VERSION;  // of `transform` when last compared
  bool dirty = true;
  bool teleported = false;
  bool moving = false;
  btTransform moveFrom = btTransform::getIdentity();
  btTransform moveTo = btTransform::getIdentity();
  btVector3 preStepVelocity{0, 0, 0};
  float drag = 0;
  float angularDrag = 0;
  float maxAngular = 7;
  // Interpolation of the drawn pose (Rigidbody::SetInterpolation; Interpolation.cpp): the object
  // poses after the last two steps, and whether the transform shows a drawn pose now.
  bool havePoses = false;
  bool snapPoses = false;  // teleported: the next recorded pose starts afresh
  Vector3 previousPosition{0, 0, 0};
  Quaternion previousRotation{1, 0, 0, 0};
  Vector3 currentPosition{0, 0, 0};
  Quaternion currentRotation{1, 0, 0, 0};
  bool showing = false;    // its transform was set to an interpolated pose this frame
  bool displaced = false;  // its transform shows a drawn pose (its own or an ancestor's)
  Matrix4 displayMatrix{0.0f};
};

/// The collider of a collision object's shape (`childIndex`: the compound child, if any).
inline ColliderState* ColliderOf(const btCollisionObject* object, int childIndex) {
  const btCollisionShape* shape = object->getCollisionShape();
  if (shape && shape->isCompound()) {
    auto* compound = static_cast<const btCompoundShape*>(shape);
    if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
    shape = compound->getChildShape(childIndex);
  }
  return shape ? static_cast<ColliderState*>(shape->getUserPointer()) : nullptr;
}

/// The body a collision object belongs to; nullptr for static colliders.
inline BodyState* BodyOf(const btCollisionObject* object) {
  if (object->getUserIndex() == KIND_BODY) return static_cast<BodyState*>(object->getUserPointer());
  if (object->getUserIndex() == KIND_COLLIDER) return static_cast<ColliderState*>(object->getUserPointer())->body;
  return nullptr;
}

}  // namespace PhysicsDetail
}  // namespace Engine
