#pragma once
// GameObject: a named node of the scene with a tag, a layer (0..31), an own active flag and a
// Transform (always its first component). Objects are created and destroyed through the World;
// hold them as Ref<GameObject> or by reference within one frame.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Engine {

class Component;
class Transform;
class World;

/// `c` as a T, or nullptr. For a final T the component's dynamic type is compared with T's
/// directly: the program is linked statically, so each type has one type_info object, and a
/// final type has no subclasses (a dynamic_cast compares the names of every type it passes).
template <class T>
T* As(Component* c) {
  if constexpr (std::is_final_v<T>) {
    return c && &typeid(*c) == &typeid(T) ? static_cast<T*>(c) : nullptr;
  } else {
    return dynamic_cast<T*>(c);
  }
}

class GameObject final : public Object {
 public:
  ~GameObject() override;

  const std::string& Name() const { return name; }
  void SetName(std::string value) { name = std::move(value); }
  const std::string& Tag() const { return tag; }
  void SetTag(std::string value) { tag = std::move(value); }
  bool CompareTag(const std::string& value) const { return tag == value; }
  /// Physics and camera layer, 0..31 (see Layers.h).
  int Layer() const { return layer; }
  void SetLayer(int value);

  /// The object's own flag.
  bool ActiveSelf() const { return activeSelf; }
  /// Active itself and every ancestor active.
  bool ActiveInHierarchy() const { return activeInHierarchy; }
  /// Activation runs Awake (first time) and OnEnable for the subtree's components; deactivation
  /// runs OnDisable and ends the routines owned by the subtree's components.
  void SetActive(bool value);

  Transform& transform() const { return *transformPtr; }
  World& world() const { return *worldPtr; }

  /// Adds a component built from `args`. On an active object its Awake and OnEnable run before
  /// this returns; its Start runs on the next frame.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto c = std::make_shared<T>(std::forward<Args>(args)...);
    c->hooks = Component::HooksOf<T>();
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }

  template <class T>
  T* GetComponent() const {
    for (auto& c : components)
      if (auto* t = As<T>(c.get()); t && c->IsAlive()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components)
      if (auto* t = As<T>(c.get()); t && c->IsAlive()) out.push_back(t);
    return out;
  }
  /// Calls `f(T&)` for every live component of type T, in order, without making a list.
  template <class T, class F>
  void ForEachComponent(F&& f) const {
    for (auto& c : components)
      if (auto* t = As<T>(c.get()); t && c->IsAlive()) f(*t);
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (GameObject* child : Children())
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const GameObject* o = this; o; o = o->Parent())
      if (includeInactive || o->activeInHierarchy)
        if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const GameObject* o = this; o; o = o->Parent())
      if (includeInactive || o->activeInHierarchy)
        for (T* t : o->GetComponents<T>()) out.push_back(t);
    return out;
  }

  /// Every live component, transform first.
  std::vector<Component*> Components() const;
  /// The parent object, or nullptr at the root.
  GameObject* Parent() const;
  /// Children in order.
  std::vector<GameObject*> Children() const;

  /// Keeps the object (and its subtree) alive across LoadScene.
  void MarkDontDestroyOnLoad() { dontDestroyOnLoad = true; }
  bool IsDontDestroyOnLoad() const;

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  explicit GameObject(World& world, std::string name);
  void Attach(std::shared_ptr<Component> component);
  void RecomputeActive(bool parentActive);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (GameObject* child : Children()) child->CollectInChildren(out, includeInactive);
  }

  World* worldPtr;
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  bool activeSelf = true;
  bool activeInHierarchy = false;  // becomes true when the world activates it
  bool dontDestroyOnLoad = false;
  std::vector<std::shared_ptr<Component>> components;
  Transform* transformPtr = nullptr;
};

}  // namespace Engine

// Component's lookups forward to its object.

namespace Engine {
template <class T>
T* Component::GetComponent() const {
  return owner->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return owner->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return owner->GetComponentInParent<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return owner->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInParent(bool includeInactive) const {
  return owner->GetComponentsInParent<T>(includeInactive);
}
}  // namespace Engine
