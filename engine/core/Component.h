#pragma once
// Component: behaviour attached to a GameObject. Hooks do nothing by default; the world calls
// them in this order (see World.h for the frame order):
//   Awake      once, when the object is active in the hierarchy for the first time
//              (at once if the component is added to an active object);
//   OnEnable   after Awake, and each time the component or its object becomes live again;
//   Start      once, on the frame after the component was added (or later, when it is first
//              live), before its first FixedUpdate or Update;
//   FixedUpdate / Update / LateUpdate   only while enabled and active in the hierarchy;
//   OnDisable  when disabled or deactivated, and before OnDestroy;
//   OnDestroy  when destroyed (only for components whose Awake ran).
// An exception thrown from a hook is caught by the world, logged as an exception with the
// hook and component in its trace, and the frame goes on.
// Streams: subscriptions tied to a component with Subscription::AddTo end when it is destroyed,
// right after its OnDestroy (with its routines); UpdateStream() completes at the same moment.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/streams/Unit.h"

namespace Engine {

// Streams are only named here: a file that subscribes includes engine/streams/ itself.
template <class T>
class Observable;
template <class T>
class Subject;
class CompositeSubscription;
class Subscription;
class GameObject;
class Transform;
class World;
struct Collision;
class Collider;

class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *owner; }
  Transform& transform() const;
  /// The world this component lives in.
  World& world() const;

  /// The behaviour's own enabled flag. Disabling calls OnDisable, enabling OnEnable, when the
  /// object is active in the hierarchy. Transforms are always enabled.
  bool Enabled() const { return enabled; }
  void SetEnabled(bool value);
  /// Enabled and the object active in the hierarchy, and not destroyed.
  bool IsActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  /// Searches this object, then its ancestors (inactive ones included when asked).
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  /// Searches this object, then its descendants depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

  /// Starts a routine owned by this component: it runs at once up to its first wait, and ends
  /// when it returns, when stopped, or when this component's object is destroyed or deactivated.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  /// One Unit right after each Update of this component (so only while it is enabled and its
  /// object active, from the frame after it became live); completes when it is destroyed. A
  /// component whose update stream nobody asked for pays nothing for it.
  Observable<Unit> UpdateStream();
  /// Ends `subscription` when this component is destroyed (after OnDestroy); at once when it
  /// already is. Subscription::AddTo(component) calls this.
  void AddSubscription(const Subscription& subscription);

  /// A readable name for logs: "TypeName on 'ObjectName'".
  std::string DebugName() const;

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  /// True when the application goes to the background, false when it comes back.
  virtual void OnApplicationPause(bool paused) {}
  /// Physics: called right after the physics step that produced the contact or overlap.
  virtual void OnCollisionEnter(const Collision& collision) {}
  virtual void OnTriggerEnter(Collider& other) {}

 protected:
  Component();

 private:
  friend class GameObject;
  friend class World;
  friend class RoutineScheduler;
  // The per-frame hooks, each a bit of `hooks` and a list of the world's: only components
  // whose type overrides a hook are walked for it (the update stream joins the Update walk).
  enum FrameHook { FIXED_UPDATE_HOOK, UPDATE_HOOK, LATE_UPDATE_HOOK, FRAME_HOOKS };
  /// The frame hooks that T overrides (found from the class that declares each).
  template <class T>
  static constexpr std::uint8_t HooksOf() {
    std::uint8_t bits = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) bits |= 1u << FIXED_UPDATE_HOOK;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) bits |= 1u << UPDATE_HOOK;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) bits |= 1u << LATE_UPDATE_HOOK;
    return bits;
  }
  bool Has(FrameHook hook) const { return (hooks >> hook) & 1u; }

  GameObject* owner = nullptr;
  bool enabled = true;
  bool awoken = false;
  bool started = false;
  bool onEnableCalled = false;  // OnEnable ran and OnDisable has not yet
  bool startQueued = false;
  std::uint8_t hooks = 0;  // HooksOf the component's own type (set as it is added)
  // Slot in each of the world's hook lists, -1 when not in it; and the place of its Start
  // among the world's components (the lists' order).
  int hookIndex[FRAME_HOOKS] = {-1, -1, -1};
  std::uint64_t startOrder = 0;
  std::vector<std::weak_ptr<detail::RoutineState>> routines;
  // Made on first use only, so that components nobody subscribes to stay small and cheap.
  std::unique_ptr<Subject<Unit>> updateSubject;
  std::unique_ptr<CompositeSubscription> subscriptions;
  void EmitUpdate();
  /// Completes the update stream and ends the tied subscriptions (the world calls it once the
  /// component is destroyed).
  void EndStreams();
};

}  // namespace Engine

#include "engine/core/GameObject.h"
