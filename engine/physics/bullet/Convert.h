#pragma once
// Conversions between the engine's maths types and Bullet's. Private to engine/physics/.
#include <cstdint>
#include <utility>

#include <LinearMath/btTransform.h>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace Engine::PhysicsDetail {

/// Shapes are never smaller than this along any axis (world units).
constexpr float MIN_EXTENT = 1e-4f;

inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
inline btTransform Pose(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

/// An object's world position and rotation, without scale.
inline btTransform ObjectFrame(const Transform& t) { return Pose(t.Position(), t.Rotation()); }

/// The rigid part (position, rotation) of an affine matrix without skew.
inline btTransform RigidOf(const Matrix4& m) {
  glm::mat3 r(m);
  for (int i = 0; i < 3; ++i) {
    const float len = glm::length(r[i]);
    if (len > 0) r[i] /= len;
  }
  return Pose(Vector3(m[3]), glm::normalize(glm::quat_cast(r)));
}

/// A transform's local matrix (position, rotation, scale).
inline Matrix4 LocalMatrix(const Transform& t) {
  const Vector3 p = t.LocalPosition();
  const glm::mat3 r = glm::mat3_cast(t.LocalRotation());
  const Vector3 s = t.LocalScale();
  Matrix4 m(1.0f);
  m[0] = Vector4(r[0] * s.x, 0);
  m[1] = Vector4(r[1] * s.y, 0);
  m[2] = Vector4(r[2] * s.z, 0);
  m[3] = Vector4(p, 1);
  return m;
}

/// One key for an unordered pair of ids.
inline std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<std::uint64_t>(a) << 32) | b;
}

}  // namespace Engine::PhysicsDetail
