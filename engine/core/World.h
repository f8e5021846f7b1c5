#pragma once
// World: owns every GameObject, runs the frame, and holds the engine systems. One world is
// current at a time (the one most recently constructed and not yet destroyed); static helpers
// such as Time and Instantiate use it.
//
// One frame (Frame()):
//   1. input sampled; systems' BeginFrame
//   2. Start for components that became live before this frame
//   3. zero or more fixed steps, each: FixedUpdate, systems' FixedStep (physics step with its
//      contact and trigger callbacks), routines waiting for the fixed step; then systems'
//      AfterFixedSteps (bodies that interpolate show their drawn pose)
//   4. Update
//   5. routines waiting for a frame, seconds, real seconds, a condition
//   6. systems' Animate (animators, inverse kinematics), then Tweens
//   7. LateUpdate
//   8. systems' Render
//   9. routines waiting for the end of the frame
//  10. deferred destruction; systems' EndFrame
// Objects destroyed with Destroy() stay readable until step 10 but get no more hooks. Steps 3,
// 4 and 7 walk only the components whose type overrides that hook, in the order they started
// (and, for Update, those whose update stream was asked for).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldSystem.h"

namespace Engine {

class World {
 public:
  /// A world with its own clock (a simulated one when none is given).
  explicit World(std::unique_ptr<IClock> clock = nullptr);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The current world; asserts when there is none.
  static World& Current();
  static bool HasCurrent();

  /// Creates an active object at the root, or under `parent` (local pose reset).
  GameObject& CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);
  /// Creates an object that stays inactive until SetActive(true): components added to it
  /// wait for their Awake. Used to build templates before their hooks run.
  GameObject& CreateInactiveGameObject(std::string name, Transform* parent = nullptr);

  /// Deferred destruction of an object (with its children) at the end of the frame.
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  /// Deferred destruction once `delaySeconds` of game time (scaled, stopped at time scale 0)
  /// have passed: at the end of the first frame whose GameTime reaches the time of the call plus
  /// the delay. Until then the object lives and gets its hooks. A delay of 0 or less is the
  /// plain Destroy; when an object is given several delays, the earliest wins.
  void Destroy(GameObject& object, float delaySeconds);
  void Destroy(Component& component, float delaySeconds);
  /// Destroys now: OnDisable and OnDestroy run before this returns.
  void DestroyImmediate(GameObject& object);
  void DestroyImmediate(Component& component);

  /// Destroys every object not marked to survive, then calls `build` to make the new scene.
  void LoadScene(const std::function<void(World&)>& build);

  /// Root objects in creation order.
  std::vector<GameObject*> RootObjects() const;
  /// The first active and enabled component of type T, in creation order of objects.
  template <class T>
  T* FindObjectOfType() const {
    for (auto& o : objects)
      if (o->IsAlive() && o->ActiveInHierarchy())
        for (T* t : o->GetComponents<T>())
          if (t->Enabled()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> out;
    for (auto& o : objects)
      if (o->IsAlive() && o->ActiveInHierarchy())
        for (T* t : o->GetComponents<T>())
          if (t->Enabled()) out.push_back(t);
    return out;
  }
  /// The first live object with this name, or nullptr.
  GameObject* Find(const std::string& name) const;
  int ObjectCount() const { return static_cast<int>(objects.size()); }

  /// Runs one frame (see the order above). The clock is read once at its start.
  void Frame();
  /// Headless convenience: advances a simulated clock by its step and runs a frame, n times.
  void Step(int frames = 1);

  /// Application pause and resume: OnApplicationPause on every live component.
  void SetApplicationPaused(bool paused);
  bool ApplicationPaused() const { return applicationPaused; }

  TimeState& GetTime() { return time; }
  const TimeState& GetTime() const { return time; }
  IClock& Clock() { return *clock; }
  /// The simulated clock, or nullptr when the world runs on a real one.
  SimulatedClock* Simulated() { return dynamic_cast<SimulatedClock*>(clock.get()); }
  RoutineScheduler& Routines() { return routines; }

  /// Grows whenever a transform's Version changes (a move since it was read) or an object changes layer,
  /// anywhere in this world: systems that mirror the scene skip their sync while it stands still.
  std::uint64_t SceneVersion() const { return sceneVersion; }

  /// The world's system of type T, made on first use (T must take a World& to construct).
  template <class T>
  T& GetSystem() {
    auto it = systemIndex.find(std::type_index(typeid(T)));
    if (it != systemIndex.end()) return static_cast<T&>(*it->second);
    auto system = std::unique_ptr<T>(new T(*this));
    T& ref = *system;
    AddSystem(std::type_index(typeid(T)), std::move(system));
    return ref;
  }
  template <class T>
  T* FindSystem() const {
    auto it = systemIndex.find(std::type_index(typeid(T)));
    return it == systemIndex.end() ? nullptr : static_cast<T*>(it->second);
  }

  /// Calls `fn`, catching any exception: it is logged as an exception with `where` (and the
  /// component, when given) as its trace. Returns false when something was caught.
  static bool Guard(const char* where, const Component* component, const std::function<void()>& fn);

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;

  void AddSystem(std::type_index type, std::unique_ptr<WorldSystem> system);
  std::uint64_t NextSceneVersion() { return ++sceneVersion; }
  GameObject& NewObject(std::string name, Transform* parent, bool active);
  void ActivateTree(GameObject& object);    // object became active in hierarchy
  void DeactivateTree(GameObject& object);  // object became inactive in hierarchy
  void ComponentBecameLive(Component& c);
  void ComponentBecameDead(Component& c);
  void AwakeAndEnable(Component& c);
  void QueueStart(Component& c);
  void RunStarts();
  void RunFixedSteps();
  template <class Hook>
  void ForEachLive(int list, const char* where, Hook hook);
  /// Puts a started component into the Update walk at its place (its update stream was asked
  /// for after its Start, and its type has no Update of its own).
  void JoinUpdates(Component& c);
  void DestroyObjectNow(GameObject& root);
  void DestroyComponentNow(Component& component);
  void FlushDestroyQueue();
  void QueueDueTimedDestroys();

  static World* current;
  World* previous = nullptr;

  std::unique_ptr<IClock> clock;
  TimeState time;
  double lastClock = 0;
  RoutineScheduler routines;

  std::vector<std::shared_ptr<GameObject>> objects;
  std::vector<std::shared_ptr<Object>> graveyard;  // freed at the end of the frame
  // Started components whose type overrides a frame hook, one list per hook (Component::
  // FrameHook), in the order they started; a slot whose component went away holds nullptr.
  struct HookList {
    std::vector<Component*> slots;
    int holes = 0;
    // The walk of this list in progress: the slot it is at and where it stops.
    bool walking = false;
    size_t at = 0, end = 0;
  };
  HookList hookLists[Component::FRAME_HOOKS];
  std::uint64_t startsSoFar = 0;
  bool objectsDied = false;  // an object was destroyed since `objects` was last swept
  std::vector<std::weak_ptr<Object>> startQueue;
  std::vector<std::weak_ptr<Object>> destroyQueue;
  struct TimedDestroy {
    double dueGameTime;
    std::weak_ptr<Object> object;
  };
  std::vector<TimedDestroy> timedDestroys;

  std::vector<std::unique_ptr<WorldSystem>> systems;
  std::unordered_map<std::type_index, WorldSystem*> systemIndex;
  bool applicationPaused = false;
  bool shuttingDown = false;
  std::uint64_t sceneVersion = 0;
};

/// Shorthands on the current world.
inline void Destroy(GameObject& object) { World::Current().Destroy(object); }
inline void Destroy(Component& component) { World::Current().Destroy(component); }
inline void Destroy(GameObject& object, float delaySeconds) { World::Current().Destroy(object, delaySeconds); }
inline void Destroy(Component& component, float delaySeconds) { World::Current().Destroy(component, delaySeconds); }

}  // namespace Engine
