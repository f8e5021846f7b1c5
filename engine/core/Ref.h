#pragma once
// Ref<T>: a non-owning reference to a world object (a GameObject or a Component). It reads as
// empty once the object is destroyed; dereferencing an empty Ref asserts.
#include <cassert>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace Engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  /// From a live object (or nullptr).
  Ref(T* object) {
    if (object) {
      ptr = std::static_pointer_cast<T>(static_cast<Object*>(object)->shared_from_this());
      raw = object;
    }
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : ptr(std::static_pointer_cast<T>(other.Weak().lock())) {
    if (!ptr.expired()) raw = other.Get();
  }

  /// The object, or nullptr when empty or destroyed. World objects live and die on the world's
  /// thread, so a reference that has not expired still points at its object: no lock is taken.
  T* Get() const {
    if (!raw || ptr.expired()) return nullptr;
    return static_cast<const Object*>(raw)->IsAlive() ? raw : nullptr;
  }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const {
    T* p = Get();
    assert(p && "dereferencing an empty or destroyed Ref");
    return p;
  }
  T& operator*() const { return *operator->(); }
  void Reset() {
    ptr.reset();
    raw = nullptr;
  }

  /// Same object (two empty refs are equal; a destroyed object equals empty).
  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

  const std::weak_ptr<T>& Weak() const { return ptr; }

 private:
  std::weak_ptr<T> ptr;
  T* raw = nullptr;
};

/// Cast to a derived type: empty when the object is not a U.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& r) {
  return Ref<U>(dynamic_cast<U*>(r.Get()));
}

}  // namespace Engine
