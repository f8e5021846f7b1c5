/*
 * Implements the part of a component that depends on its owner and world: enabling with its hooks,
 * routines, and streams. SetEnabled runs OnEnable and OnDisable in pairs, tracked by
 * onEnableCalled, and queues Start when it is still due. Routines are handed to the world's
 * scheduler. The update subject and the subscription list are created on first use, and EndStreams
 * closes both.
 */
#include "engine/core/Component.h"

#include <cassert>
#include <cctype>

#include "engine/core/World.h"
#include "engine/streams/CompositeSubscription.h"
#include "engine/streams/Subject.h"

namespace Engine {

Component::Component() = default;

Component::~Component() = default;

Transform& Component::transform() const { return owner->transform(); }

World& Component::world() const { return owner->world(); }

void Component::SetEnabled(bool value) {
  if (enabled == value || !IsAlive()) return;
  if (dynamic_cast<Transform*>(this)) return;
  // The flag is stored even when the object is inactive or Awake has not run; only the hooks are
  // skipped then.
  enabled = value;
  if (!owner->ActiveInHierarchy() || !awoken) return;
  World& w = owner->world();
  if (value) {
    if (!onEnableCalled) {
      // Set before the hook runs, so that an OnEnable that disables its own component still gets
      // the matching OnDisable.
      onEnableCalled = true;
      World::Guard("OnEnable", this, [this] { OnEnable(); });
      if (!started) w.QueueStart(*this);
    }
  } else if (onEnableCalled) {
    onEnableCalled = false;
    World::Guard("OnDisable", this, [this] { OnDisable(); });
  }
}

bool Component::IsActiveAndEnabled() const {
  return enabled && IsAlive() && !IsDestroyPending() && owner->ActiveInHierarchy() && !owner->IsDestroyPending();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  assert(IsAlive() && "starting a routine on a destroyed component");
  if (!owner->ActiveInHierarchy() || IsDestroyPending()) {
    // An inactive object cannot run routines; the routine is dropped unstarted.
    return RoutineHandle();
  }
  return world().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) { handle.Stop(); }

void Component::StopAllRoutines() { world().Routines().StopOwnedBy(*this); }

Observable<Unit> Component::UpdateStream() {
  if (!updateSubject) {
    updateSubject = std::make_unique<Subject<Unit>>();
    if (!IsAlive()) {
      // A stream first requested after destruction is completed before it is returned, as
      // EndStreams had no subject to complete.
      updateSubject->OnCompleted();
    } else if (owner) {
      world().JoinUpdates(*this);
    }
  }
  return updateSubject->AsObservable();
}

// Requires an earlier UpdateStream call, which creates the subject; there is no null check.
void Component::EmitUpdate() { updateSubject->OnNext(UNIT); }

void Component::AddSubscription(const Subscription& subscription) {
  if (!IsAlive()) {
    subscription.Dispose();
    return;
  }
  if (!subscriptions) subscriptions = std::make_unique<CompositeSubscription>();
  subscriptions->Add(subscription);
}

void Component::EndStreams() {
  // Completion comes first, so subscriptions tied to this component can still receive it before
  // they are disposed.
  if (updateSubject) updateSubject->OnCompleted();
  if (subscriptions) subscriptions->Dispose();
}

std::string Component::DebugName() const {
  std::string type = typeid(*this).name();
  // Strip the Itanium length prefixes of a nested name into "A::B" when it is simple enough.
  std::string readable;
  size_t i = 0;
  if (!type.empty() && type[0] == 'N') i = 1;
  // Each pass reads a decimal length and then that many characters: "N6Engine9TransformE" gives
  // "Engine", then "Transform", and stops at the E with "Engine::Transform".
  while (i < type.size() && std::isdigit(static_cast<unsigned char>(type[i]))) {
    size_t len = 0;
    while (i < type.size() && std::isdigit(static_cast<unsigned char>(type[i]))) len = len * 10 + (type[i++] - '0');
    if (!readable.empty()) readable += "::";
    readable += type.substr(i, len);
    i += len;
  }
  // A type name that does not start with a length is used as it is.
  if (readable.empty()) readable = type;
  return readable + " on '" + (owner ? owner->Name() : std::string("?")) + "'";
}

}  // namespace Engine
