/*
 * Drives the life of objects and components and the frame they run in. Activation awakes and
 * enables components and queues them for Start; RunStarts then gives each a start number and its
 * slots in the hook lists that ForEachLive walks. Destroy only marks and queues; the end of Frame
 * drains that queue, runs the last hooks, empties the slots and then frees the memory from a
 * graveyard. Component hooks run inside a catch, so one that throws does not stop the others, and
 * most loops copy a list or go by index because hooks may change it.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Input.h"
#include "engine/core/Log.h"

namespace Engine {

World* World::current = nullptr;

// The time state is declared before the scheduler, so it is already built when the scheduler's
// constructor receives it.
World::World(std::unique_ptr<IClock> clockIn)
    : clock(clockIn ? std::move(clockIn) : std::make_unique<SimulatedClock>()), routines(time) {
  // Worlds nest like a stack: the destructor hands `current` back to the world remembered here.
  previous = current;
  current = this;
  // Makes the first frame's delta count from construction: a clock at 100.0 here and at 100.02 in
  // the first Frame gives 0.02, not 100.02.
  lastClock = clock->Now();
}

World::~World() {
  shuttingDown = true;
  // Objects first, so components can still unregister from systems in OnDisable/OnDestroy. The
  // hooks are guarded one by one; anything else that throws here must not leave the destructor
  // (that would end the program), so the rest of the teardown still runs.
  try {
    // Walks a copy, since a hook may create objects and grow `objects`. Roots are enough:
    // DestroyObjectNow takes the children along.
    for (auto& o : std::vector<std::shared_ptr<GameObject>>(objects))
      if (o->IsAlive() && !o->Parent()) DestroyObjectNow(*o);
    routines.StopAll();
  } catch (const std::exception& e) {
    Log::Exception(e.what(), "World teardown");
  } catch (...) {
    Log::Error("World teardown: an exception that is not a std::exception");
  }
  // An object destroyed above is held by both this list and the graveyard, so its memory goes only
  // when both are cleared. Systems come last so that they outlive the components' destructors.
  objects.clear();
  graveyard.clear();
  systems.clear();
  if (current == this) current = previous;
}

World& World::Current() {
  assert(current && "no world exists");
  return *current;
}

bool World::HasCurrent() { return current != nullptr; }

bool World::Guard(const char* where, const Component* component, const std::function<void()>& fn) {
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    std::string trace = where;
    if (component) trace += " of " + component->DebugName();
    Log::Exception(e.what(), trace);
  } catch (...) {
    std::string trace = where;
    if (component) trace += " of " + component->DebugName();
    Log::Exception("unknown exception", trace);
  }
  return false;
}

// The index keeps raw pointers into `systems`. Sorting moves the owning pointers, not the systems
// themselves, so those stay valid; the stable sort leaves systems of equal Order() in the order
// they were made.
void World::AddSystem(std::type_index type, std::unique_ptr<WorldSystem> system) {
  systemIndex[type] = system.get();
  systems.push_back(std::move(system));
  std::stable_sort(systems.begin(), systems.end(), [](auto& a, auto& b) { return a->Order() < b->Order(); });
}

GameObject& World::NewObject(std::string name, Transform* parent, bool active) {
  auto object = std::shared_ptr<GameObject>(new GameObject(*this, std::move(name)));
  GameObject& o = *object;
  // Moving the shared pointer does not move the object, so `o` stays valid.
  objects.push_back(std::move(object));
  auto transform = std::make_shared<Transform>();
  transform->owner = &o;
  o.transformPtr = transform.get();
  o.components.push_back(std::move(transform));
  o.activeSelf = active;
  if (parent) {
    assert(parent->IsAlive() && "parent is destroyed");
    o.transformPtr->parent = parent;
    parent->children.push_back(o.transformPtr);
    o.transformPtr->MarkDirty();
  }
  // Under an inactive parent the object keeps activeSelf true but runs no hooks yet; they wait
  // until activation comes down from the parent.
  if (active && (!parent || parent->gameObject().ActiveInHierarchy())) ActivateTree(o);
  return o;
}

GameObject& World::CreateGameObject(std::string name, Transform* parent) {
  return NewObject(std::move(name), parent, true);
}

GameObject& World::CreateInactiveGameObject(std::string name, Transform* parent) {
  return NewObject(std::move(name), parent, false);
}

void World::AwakeAndEnable(Component& c) {
  if (!c.IsAlive()) return;
  if (!c.awoken) {
    // Set before the hook runs, as is onEnableCalled below, so a hook that leads back here cannot
    // be called twice.
    c.awoken = true;
    Guard("Awake", &c, [&c] { c.Awake(); });
  }
  // Awake may have destroyed this component or deactivated its object.
  if (!c.IsAlive() || !c.owner->activeInHierarchy) return;
  if (c.enabled && !c.onEnableCalled) {
    c.onEnableCalled = true;
    Guard("OnEnable", &c, [&c] { c.OnEnable(); });
  }
  // Enabled is read again because OnEnable may have switched the component off.
  if (c.enabled && !c.started) QueueStart(c);
}

// The startQueued flag keeps a component that is disabled and enabled again before the next frame
// to one entry. The weak pointer lets it die while it waits.
void World::QueueStart(Component& c) {
  if (c.started || c.startQueued || dynamic_cast<Transform*>(&c)) return;
  c.startQueued = true;
  startQueue.push_back(c.weak_from_this());
}

void World::ActivateTree(GameObject& object) {
  object.activeInHierarchy = true;
  // Index loop: a hook may add components to this object.
  for (size_t i = 0; i < object.components.size() && object.activeInHierarchy; ++i) {
    // Holds the component through its own hooks, which may remove it from the list.
    auto keep = object.components[i];
    AwakeAndEnable(*keep);
  }
  if (!object.activeInHierarchy || !object.IsAlive()) return;
  for (GameObject* child : object.Children()) child->RecomputeActive(true);
}

// The flag is cleared first, so OnDisable already sees the object as inactive. Only a component
// that got OnEnable gets OnDisable, which keeps the two paired, while routines are stopped for
// every component.
void World::DeactivateTree(GameObject& object) {
  object.activeInHierarchy = false;
  for (size_t i = 0; i < object.components.size(); ++i) {
    auto keep = object.components[i];
    Component& c = *keep;
    if (c.onEnableCalled) {
      c.onEnableCalled = false;
      Guard("OnDisable", &c, [&c] { c.OnDisable(); });
    }
    routines.StopOwnedBy(c);
  }
  for (GameObject* child : object.Children()) child->RecomputeActive(false);
}

void World::Destroy(GameObject& object) {
  if (!object.IsAlive() || object.destroyPending) return;
  // Mark the whole subtree so nothing in it gets another hook this frame.
  std::vector<GameObject*> stack{&object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->destroyPending = true;
    for (GameObject* child : o->Children()) stack.push_back(child);
  }
  // Only the top object is queued, as DestroyObjectNow collects the subtree itself. A child queued
  // earlier by its own call is skipped in the flush if its parent went first.
  destroyQueue.push_back(object.weak_from_this());
}

void World::Destroy(Component& component) {
  if (!component.IsAlive() || component.destroyPending) return;
  assert(!dynamic_cast<Transform*>(&component) && "a transform goes with its object");
  component.destroyPending = true;
  destroyQueue.push_back(component.weak_from_this());
}

void World::Destroy(GameObject& object, float delaySeconds) {
  // Written as a negation so that a delay that is not a number also counts as no delay.
  if (!(delaySeconds > 0)) return Destroy(object);
  if (!object.IsAlive() || object.destroyPending) return;
  // destroyPending stays false, so hooks go on and further delays can be added. A delay of 2.5 at
  // game time 10 is due at 12.5.
  timedDestroys.push_back({time.gameTime + delaySeconds, object.weak_from_this()});
}

void World::Destroy(Component& component, float delaySeconds) {
  if (!(delaySeconds > 0)) return Destroy(component);
  if (!component.IsAlive() || component.destroyPending) return;
  assert(!dynamic_cast<Transform*>(&component) && "a transform goes with its object");
  timedDestroys.push_back({time.gameTime + delaySeconds, component.weak_from_this()});
}

void World::QueueDueTimedDestroys() {
  if (timedDestroys.empty()) return;
  // Game time sums float steps: a due time a rounding error ahead counts as reached.
  constexpr double TOLERANCE = 1e-6;
  std::vector<std::shared_ptr<Object>> due;
  // Entries whose object is already gone are dropped here too, so they do not pile up.
  std::erase_if(timedDestroys, [&](const TimedDestroy& t) {
    auto o = t.object.lock();
    if (!o || !o->IsAlive()) return true;
    if (t.dueGameTime > time.gameTime + TOLERANCE) return false;
    due.push_back(std::move(o));
    return true;
  });
  // When two entries for one object fall due together, the second Destroy returns early on
  // destroyPending.
  for (auto& o : due) {
    if (auto* go = dynamic_cast<GameObject*>(o.get()))
      Destroy(*go);
    else if (auto* c = dynamic_cast<Component*>(o.get()))
      Destroy(*c);
  }
}

void World::DestroyImmediate(GameObject& object) { DestroyObjectNow(object); }

void World::DestroyImmediate(Component& component) { DestroyComponentNow(component); }

// Works in passes over the whole subtree: each OnDisable, then each OnDestroy, then the dead
// flags, then the streams. Hooks can therefore still reach any part of the subtree that was alive
// when the call began.
void World::DestroyObjectNow(GameObject& root) {
  if (!root.IsAlive()) return;
  auto keepRoot = root.shared_from_this();
  std::vector<GameObject*> subtree;
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    subtree.push_back(o);
    o->destroyPending = true;
    auto kids = o->Children();
    // Pushed in reverse so the first child is popped first: a root with children A (child A1) and
    // B gives root, A, A1, B.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
  }
  std::vector<std::shared_ptr<Object>> keep;
  for (GameObject* o : subtree) keep.push_back(o->shared_from_this());
  for (GameObject* o : subtree) {
    for (size_t i = 0; i < o->components.size(); ++i) {
      Component& c = *o->components[i];
      if (c.onEnableCalled) {
        c.onEnableCalled = false;
        Guard("OnDisable", &c, [&c] { c.OnDisable(); });
      }
    }
  }
  for (GameObject* o : subtree) {
    for (size_t i = 0; i < o->components.size(); ++i) {
      Component& c = *o->components[i];
      // A component that never awoke gets no OnDestroy, and one that an earlier hook destroyed is
      // not called again.
      if (c.awoken && c.IsAlive()) Guard("OnDestroy", &c, [&c] { c.OnDestroy(); });
    }
  }
  for (GameObject* o : subtree) {
    for (auto& c : o->components) {
      routines.StopOwnedBy(*c);
      ComponentBecameDead(*c);
      c->destroyed = true;
    }
    o->activeInHierarchy = false;
    o->destroyed = true;
    objectsDied = true;
  }
  // After every flag is set, so that stream callbacks run here see the whole subtree as gone.
  for (GameObject* o : subtree)
    for (auto& c : std::vector<std::shared_ptr<Component>>(o->components)) c->EndStreams();
  // Only the top is detached; the links inside the subtree stay as they were.
  root.transformPtr->DetachFromParent();
  // Memory goes at the end of the frame: a hook of a destroyed object may still be running.
  for (auto& k : keep) graveyard.push_back(std::move(k));
}

void World::DestroyComponentNow(Component& c) {
  if (!c.IsAlive()) return;
  // The erase below drops the owner's pointer, so this one keeps `c` valid until the graveyard
  // takes it over.
  auto keep = c.shared_from_this();
  if (c.onEnableCalled) {
    c.onEnableCalled = false;
    Guard("OnDisable", &c, [&c] { c.OnDisable(); });
  }
  if (c.awoken) Guard("OnDestroy", &c, [&c] { c.OnDestroy(); });
  routines.StopOwnedBy(c);
  ComponentBecameDead(c);
  c.destroyed = true;
  auto& list = c.owner->components;
  list.erase(std::remove_if(list.begin(), list.end(), [&c](auto& p) { return p.get() == &c; }), list.end());
  c.EndStreams();
  graveyard.push_back(std::move(keep));
}

void World::ComponentBecameLive(Component& c) { (void)c; }

// Slots are set to null, not erased, so the other components' indices and any walk in progress
// stay right. Frame removes the holes later. An index below 0 means the component is not in that
// list.
void World::ComponentBecameDead(Component& c) {
  for (int h = 0; h < Component::FRAME_HOOKS; ++h) {
    int& index = c.hookIndex[h];
    if (index < 0) continue;
    hookLists[h].slots[static_cast<size_t>(index)] = nullptr;
    index = -1;
    ++hookLists[h].holes;
  }
}

void World::JoinUpdates(Component& c) {
  // A component that has not started needs nothing here: RunStarts gives it a slot when it finds
  // the update subject.
  if (!c.started || c.hookIndex[Component::UPDATE_HOOK] >= 0) return;
  HookList& list = hookLists[Component::UPDATE_HOOK];
  std::vector<Component*>& slots = list.slots;
  // The list is in start order; holes are skipped over (they keep no order).
  size_t place = slots.size();
  // Searches from the back for the first later starter. With start orders 1, hole, 4, 6 and a
  // component of order 3, it passes 6 and 4, skips the hole and stops at 1, so the place is 2.
  for (size_t i = slots.size(); i-- > 0;) {
    if (!slots[i]) continue;
    if (slots[i]->startOrder < c.startOrder) break;
    place = i;
  }
  slots.insert(slots.begin() + static_cast<std::ptrdiff_t>(place), &c);
  // Everything from the place onward moved one slot to the right, so those indices are written
  // again.
  for (size_t i = place; i < slots.size(); ++i)
    if (slots[i]) slots[i]->hookIndex[Component::UPDATE_HOOK] = static_cast<int>(i);
  // A walk in progress goes on where it was, and reaches the new slot if it lies ahead.
  if (list.walking) {
    // With the walk at slot 2, an insert at 2 pushes the running component to 3, and the walk
    // follows it so that it does not run twice. An insert at 3 is reached this frame if it lies
    // before the end.
    if (place <= list.at) ++list.at;
    if (place < list.end) ++list.end;
  }
}

void World::FlushDestroyQueue() {
  // Destruction may queue more destruction (OnDestroy calling Destroy): drain until empty.
  while (!destroyQueue.empty()) {
    auto queue = std::move(destroyQueue);
    destroyQueue.clear();
    for (auto& weak : queue) {
      auto o = weak.lock();
      if (!o || !o->IsAlive()) continue;
      if (auto* go = dynamic_cast<GameObject*>(o.get())) {
        DestroyObjectNow(*go);
      } else if (auto* c = dynamic_cast<Component*>(o.get())) {
        DestroyComponentNow(*c);
      }
    }
  }
}

// The old objects' hooks finish before `build` runs. The survival mark is read on roots only, so
// children share their root's fate.
void World::LoadScene(const std::function<void(World&)>& build) {
  for (auto& o : std::vector<std::shared_ptr<GameObject>>(objects))
    if (o->IsAlive() && !o->Parent() && !o->IsDontDestroyOnLoad()) DestroyObjectNow(*o);
  if (build) build(*this);
}

std::vector<GameObject*> World::RootObjects() const {
  std::vector<GameObject*> out;
  for (auto& o : objects)
    if (o->IsAlive() && !o->Parent()) out.push_back(o.get());
  return out;
}

GameObject* World::Find(const std::string& name) const {
  for (auto& o : objects)
    if (o->IsAlive() && o->ActiveInHierarchy() && o->Name() == name) return o.get();
  return nullptr;
}

void World::RunStarts() {
  if (startQueue.empty()) return;
  // Taken out first, so a component queued by a Start waits for the next frame's call.
  auto queue = std::move(startQueue);
  startQueue.clear();
  for (auto& weak : queue) {
    auto o = weak.lock();
    if (!o) continue;
    auto* c = static_cast<Component*>(o.get());
    c->startQueued = false;
    if (c->started || !c->IsActiveAndEnabled()) continue;  // re-queued when it is next enabled
    c->started = true;
    // Numbers only grow, so appending keeps each list in start order. The slots are taken before
    // Start runs; if Start itself asks for the update stream, JoinUpdates adds the missing one.
    c->startOrder = ++startsSoFar;
    for (int h = 0; h < Component::FRAME_HOOKS; ++h) {
      const bool walked =
          c->Has(static_cast<Component::FrameHook>(h)) || (h == Component::UPDATE_HOOK && c->updateSubject);
      if (!walked) continue;
      c->hookIndex[h] = static_cast<int>(hookLists[h].slots.size());
      hookLists[h].slots.push_back(c);
    }
    Guard("Start", c, [c] { c->Start(); });
  }
}

// The end is fixed at the start, so slots appended during the walk wait for the next one. The
// position lives in the list, not in a local, because JoinUpdates may shift it in the middle of a
// call.
template <class Hook>
void World::ForEachLive(int hook, const char* where, Hook call) {
  HookList& list = hookLists[hook];
  list.walking = true;
  list.end = list.slots.size();
  for (list.at = 0; list.at < list.end; ++list.at) {
    Component* c = list.slots[list.at];
    // Tested just before each call, so a component that an earlier hook in this walk disabled or
    // marked is passed over.
    if (!c || !c->enabled || c->destroyPending || !c->owner->activeInHierarchy || c->owner->destroyPending) continue;
    try {
      call(*c);
    } catch (const std::exception& e) {
      Log::Exception(e.what(), std::string(where) + " of " + c->DebugName());
    } catch (...) {
      Log::Exception("unknown exception", std::string(where) + " of " + c->DebugName());
    }
  }
  list.walking = false;
}

// Spends the frame's time in whole fixed steps and carries the rest over: a delta of 0.05 with
// steps of 0.02 runs two steps and leaves 0.01.
void World::RunFixedSteps() {
  time.accumulator += time.deltaTime;
  int steps = 0;
  // A small tolerance keeps exact multiples (three 1/60 frames = 0.05 = 2.5 steps) stable.
  constexpr double EPS = 1e-9;
  while (time.accumulator + EPS >= time.fixedDeltaTime && steps < TimeState::MAX_FIXED_STEPS_PER_FRAME) {
    const float dt = time.fixedDeltaTime;
    time.accumulator -= dt;
    time.fixedTime += dt;
    ++time.fixedStepCount;
    ++steps;
    time.inFixedStep = true;
    ForEachLive(Component::FIXED_UPDATE_HOOK, "FixedUpdate", [](Component& c) { c.FixedUpdate(); });
    for (size_t i = 0; i < systems.size(); ++i) systems[i]->FixedStep(dt);
    time.inFixedStep = false;
    routines.ResumeFixedStep();
  }
  // At the step limit the backlog of whole steps is dropped, so a slow frame does not burden the
  // next ones: 0.07 left with steps of 0.02 becomes 0.01.
  if (steps == TimeState::MAX_FIXED_STEPS_PER_FRAME && time.accumulator >= time.fixedDeltaTime)
    time.accumulator = std::fmod(time.accumulator, static_cast<double>(time.fixedDeltaTime));
  // The tolerance can let a step take slightly more than was there.
  if (time.accumulator < 0) time.accumulator = 0;
}

void World::Frame() {
  // Hooks that use the static helpers must reach the world being run, even if another was made
  // later.
  current = this;
  // A clock that stands still or is set back gives a frame of no time, and later frames run
  // on from its new reading; a reading that is no number is no time either. Real time since
  // startup is the sum of the frames' real deltas, so it never goes back.
  const double now = clock->Now();
  double raw = 0;
  if (std::isfinite(now)) {
    // A clock going from 10 back to 4 gives 0 here, and a next reading of 4.5 gives 0.5.
    if (std::isfinite(lastClock)) raw = std::max(0.0, now - lastClock);
    lastClock = now;
  }
  ++time.frameCount;
  time.unscaledDeltaTime = static_cast<float>(raw);
  time.unscaledTime += raw;
  time.realtimeSinceStartup += raw;
  // The cap applies to scaled time only, so after a long stall game time advances less than
  // unscaled time does.
  time.deltaTime = std::min(static_cast<float>(raw) * time.timeScale, TimeState::MAXIMUM_DELTA_TIME);
  time.gameTime += time.deltaTime;

  Input::Sample();
  // Index loops here and below, because a system made on first use during a phase grows the
  // vector.
  for (size_t i = 0; i < systems.size(); ++i) systems[i]->BeginFrame();
  RunStarts();
  RunFixedSteps();
  for (size_t i = 0; i < systems.size(); ++i) systems[i]->AfterFixedSteps();
  ForEachLive(Component::UPDATE_HOOK, "Update", [](Component& c) {
    c.Update();
    if (c.updateSubject) c.EmitUpdate();
  });
  routines.ResumeFrame();
  for (size_t i = 0; i < systems.size(); ++i) systems[i]->Animate(time.deltaTime);
  for (size_t i = 0; i < systems.size(); ++i) systems[i]->Tweens();
  ForEachLive(Component::LATE_UPDATE_HOOK, "LateUpdate", [](Component& c) { c.LateUpdate(); });
  for (size_t i = 0; i < systems.size(); ++i) systems[i]->Render();
  routines.ResumeEndOfFrame();
  // Comes before the flush, so objects that fall due go in this same frame.
  QueueDueTimedDestroys();
  FlushDestroyQueue();
  routines.Compact();
  for (int h = 0; h < Component::FRAME_HOOKS; ++h) {
    HookList& list = hookLists[h];
    // Compacts only when holes are both above 64 and over a quarter of the list: 100 holes in 300
    // slots are removed, 100 in 500 are left. No walk is running at this point, so slots can be
    // renumbered.
    if (list.holes <= 64 || list.holes * 4 <= static_cast<int>(list.slots.size())) continue;
    std::erase(list.slots, nullptr);
    for (size_t i = 0; i < list.slots.size(); ++i) list.slots[i]->hookIndex[h] = static_cast<int>(i);
    list.holes = 0;
  }
  if (objectsDied) {
    std::erase_if(objects, [](auto& o) { return !o->IsAlive(); });
    objectsDied = false;
  }
  // Follows the sweep of `objects`, so here the world lets go of its last hold on what died.
  graveyard.clear();
  for (size_t i = 0; i < systems.size(); ++i) systems[i]->EndFrame();
}

void World::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    if (auto* sim = Simulated()) sim->Advance();
    Frame();
  }
}

void World::SetApplicationPaused(bool paused) {
  if (paused == applicationPaused) return;
  applicationPaused = paused;
  // A copy again: objects that a pause hook creates are not told about this change.
  for (auto& o : std::vector<std::shared_ptr<GameObject>>(objects)) {
    if (!o->IsAlive() || !o->ActiveInHierarchy()) continue;
    for (Component* c : o->Components())
      if (c->IsActiveAndEnabled()) Guard("OnApplicationPause", c, [c, paused] { c->OnApplicationPause(paused); });
  }
  for (auto& s : systems) s->ApplicationPause(paused);
}

}  // namespace Engine
