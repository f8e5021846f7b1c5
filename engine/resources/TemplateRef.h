#pragma once
// TemplateRef: a handle to a template by resource path, for fields of game code ("the enemy
// template of this level"). Cheap to copy; it looks the template up when used, so it may be
// made before the template is registered, and it follows a re-registration.
#include <string>
#include <typeinfo>
#include <utility>

#include "engine/core/Math.h"

namespace Engine {

class GameObject;
class Transform;

class TemplateRef {
 public:
  TemplateRef() = default;
  explicit TemplateRef(std::string path) : path(std::move(path)) {}

  const std::string& Path() const { return path; }
  /// A path is set (the template may still be unregistered).
  explicit operator bool() const { return !path.empty(); }
  /// A template is registered under the path.
  bool IsRegistered() const;

  /// Instantiates the template under `parent` (see Template). Empty handle or unregistered
  /// path: a logged error and nullptr.
  GameObject* Instantiate(Transform* parent = nullptr) const;
  /// Instantiates and returns the root's component T. When the root has none: a logged error,
  /// the instance is destroyed at once, and nullptr.
  template <class T>
  T* Instantiate(Transform* parent = nullptr) const;
  /// The same with the root at a world pose (position, rotation) before its Awake: a shot's
  /// bullet at the muzzle, an enemy at its spawn point.
  GameObject* Instantiate(Transform* parent, const Vector3& position, const Quaternion& rotation) const;
  template <class T>
  T* Instantiate(Transform* parent, const Vector3& position, const Quaternion& rotation) const;

  friend bool operator==(const TemplateRef& a, const TemplateRef& b) { return a.path == b.path; }

 private:
  /// Logs that the root of an instance lacks a `type` and destroys it.
  void RejectInstance(GameObject& root, const std::type_info& type) const;
  template <class T>
  T* RootComponent(GameObject* root) const;
  std::string path;
};

}  // namespace Engine

#include "engine/core/GameObject.h"

namespace Engine {

template <class T>
T* TemplateRef::Instantiate(Transform* parent) const {
  return RootComponent<T>(Instantiate(parent));
}

template <class T>
T* TemplateRef::Instantiate(Transform* parent, const Vector3& position, const Quaternion& rotation) const {
  return RootComponent<T>(Instantiate(parent, position, rotation));
}

template <class T>
T* TemplateRef::RootComponent(GameObject* root) const {
  if (!root) return nullptr;
  if (T* component = root->GetComponent<T>()) return component;
  RejectInstance(*root, typeid(T));
  return nullptr;
}

}  // namespace Engine
