#pragma once
// Base of everything the world owns (game objects and components). The world holds the only
// owning pointers; everyone else holds a Ref<T>, which reads as empty as soon as the object is
// destroyed (deferred or immediate), so no reference can reach a dead object.
#include <memory>

namespace Engine {

class Object : public std::enable_shared_from_this<Object> {
 public:
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// False once the object has been destroyed (immediately or at the end of the frame).
  bool IsAlive() const { return !destroyed; }
  /// True between a deferred Destroy and the end of the frame.
  bool IsDestroyPending() const { return destroyPending; }

 protected:
  Object() = default;

 private:
  friend class World;
  friend class GameObject;
  bool destroyed = false;
  bool destroyPending = false;
};

}  // namespace Engine
