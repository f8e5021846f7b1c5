#pragma once
// Transform: local position, rotation (quaternion) and scale, a parent and ordered children.
// World values are derived through the parent chain and cached until something above changes.
// Axes: forward = +z, right = +x, up = +y of the rotated frame. Euler angles are degrees,
// applied about z, then x, then y; read back each in [0, 360).
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class Transform final : public Component {
 public:
  Transform() = default;

  Vector3 LocalPosition() const { return localPosition; }
  void SetLocalPosition(const Vector3& value);
  Quaternion LocalRotation() const { return localRotation; }
  void SetLocalRotation(const Quaternion& value);
  Vector3 LocalScale() const { return localScale; }
  void SetLocalScale(const Vector3& value);
  Vector3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const Vector3& degrees);

  Vector3 Position() const;
  void SetPosition(const Vector3& value);
  Quaternion Rotation() const;
  void SetRotation(const Quaternion& value);
  Vector3 EulerAngles() const;
  void SetEulerAngles(const Vector3& degrees);
  /// World scale read off the matrix (exact without skew; approximate with rotated parents).
  Vector3 LossyScale() const;
  void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

  Vector3 Forward() const;
  Vector3 Right() const;
  Vector3 Up() const;

  const Matrix4& LocalToWorldMatrix() const;
  /// A number that changes, to one never used before in this world, whenever the world matrix
  /// may have changed since a world value of this transform was last read: this transform's
  /// local values, an ancestor's, or its parent. Systems that mirror transforms (physics)
  /// compare it to skip the ones that did not move.
  std::uint64_t Version() const { return version; }
  Matrix4 WorldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  /// Rotation only (scale ignored).
  Vector3 TransformDirection(const Vector3& local) const;
  Vector3 InverseTransformDirection(const Vector3& world) const;
  /// Rotation and scale, no translation.
  Vector3 TransformVector(const Vector3& local) const;

  void Translate(const Vector3& delta, bool worldSpace = false);
  void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
  void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3(0, 1, 0));

  Transform* Parent() const { return parent; }
  /// Re-parents; `worldPositionStays` keeps the world pose (else the local values are kept).
  /// nullptr moves to the root. Activation follows the new parent.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int ChildCount() const { return static_cast<int>(children.size()); }
  Transform* GetChild(int index) const { return children.at(static_cast<size_t>(index)); }
  const std::vector<Transform*>& Children() const { return children; }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  /// The first child with this name (direct children only), or nullptr.
  Transform* Find(const std::string& name) const;
  Transform* Root();
  bool IsChildOf(const Transform* other) const;

 private:
  friend class World;
  /// Marks this transform and its descendants as moved, with the world's next scene version.
  void MarkDirty();
  void MarkDirty(std::uint64_t stamp);
  /// Marked since anything last read a world value of it (stamped at least once): then every
  /// descendant is too, as a read goes through every ancestor, and a move needs no new stamp
  /// for any of them, since nobody holds a world value that it makes stale.
  bool Unread() const { return dirty && rotationDirty && version != 0; }
  void DetachFromParent();

  Vector3 localPosition{0, 0, 0};
  Quaternion localRotation{1, 0, 0, 0};
  Vector3 localScale{1, 1, 1};
  Transform* parent = nullptr;
  std::vector<Transform*> children;
  mutable Matrix4 localToWorld{1.0f};
  mutable bool dirty = true;
  // Rotation(), kept until the next MarkDirty (the same product, made once).
  mutable Quaternion worldRotation{1, 0, 0, 0};
  mutable bool rotationDirty = true;
  std::uint64_t version = 0;
};

}  // namespace Engine
