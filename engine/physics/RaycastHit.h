#pragma once
// RaycastHit: one hit of a ray query. The pointers stay valid until the end of the frame (the
// world frees destroyed objects only then); hold a Ref to keep one longer.
#include <cstdint>

#include "engine/core/Math.h"

namespace Engine {

class Collider;
class Rigidbody;
class GameObject;

struct RaycastHit {
  /// World position where the ray met the collider's surface.
  Vector3 point{0, 0, 0};
  /// Unit surface normal at the hit, pointing out of the collider (against the ray).
  Vector3 normal{0, 0, 0};
  /// Distance from the ray's origin to `point` (world units).
  float distance = 0;
  /// The collider that was hit.
  Collider* collider = nullptr;
  /// The body that collider moves with, or nullptr when it is static.
  Rigidbody* rigidbody = nullptr;
  /// The collider's object.
  GameObject* gameObject = nullptr;
};

}  // namespace Engine
