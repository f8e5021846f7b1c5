/*
 * Runs coroutines across frames. Launch wraps a handle in a shared state, lists it and runs it to
 * its first suspension; the phase functions later resume those whose wait is over. Endings pass
 * through Finish, which destroys the frame and wakes the waiters. Resumed code can start or stop
 * routines itself, so an ended state is only flagged and stays listed until Compact or StopAll
 * drops it.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Engine {

using detail::RoutineState;
using detail::WaitKind;

RoutineScheduler::~RoutineScheduler() {
  // Ending a routine destroys its frame; nothing that throws there may leave a destructor.
  try {
    StopAll();
  } catch (const std::exception& e) {
    Log::Exception(e.what(), "RoutineScheduler teardown");
  } catch (...) {
    Log::Error("RoutineScheduler teardown: an exception that is not a std::exception");
  }
}

std::shared_ptr<RoutineState> RoutineScheduler::Launch(Component* owner, Routine::Handle handle) {
  auto s = std::make_shared<RoutineState>();
  s->handle = handle;
  s->scheduler = this;
  s->owner = owner;
  // Must come before Resume: the awaitables and unhandled_exception reach the state through this
  // pointer.
  handle.promise().state = s.get();
  routines.push_back(s);
  if (owner) {
    auto& list = owner->routines;
    // Ended entries are dropped at each start, so a long-lived owner's list does not keep growing.
    std::erase_if(list, [](auto& w) {
      auto p = w.lock();
      return !p || p->done;
    });
    list.push_back(s);
  }
  Resume(*s);
  return s;
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return RoutineHandle();
  return RoutineHandle(Launch(&owner, h));
}

std::shared_ptr<RoutineState> RoutineScheduler::StartNested(RoutineState& parent, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return nullptr;
  return Launch(parent.owner, h);
}

void RoutineScheduler::Arm(RoutineState& s, WaitKind kind, double wakeAt) {
  s.kind = kind;
  s.wakeAt = wakeAt;
  s.armedFrame = time.frameCount;
  s.armedStep = time.fixedStepCount;
}

void RoutineScheduler::Resume(RoutineState& s) {
  // The running test stops re-entry: resuming a coroutine that is not suspended is undefined
  // behaviour.
  if (s.done || s.stopRequested || s.running) return;
  // The routine's own code may cause the other references to its state to be dropped, so this one
  // keeps it valid until the end of the call.
  auto keep = s.shared_from_this();
  s.kind = WaitKind::None;
  s.running = true;
  s.handle.resume();
  s.running = false;
  if (s.error) {
    std::string what = "unknown exception";
    try {
      std::rethrow_exception(s.error);
    } catch (const std::exception& e) {
      what = e.what();
    } catch (...) {
    }
    s.error = nullptr;
    Log::Exception(what, "routine of " + (s.owner ? s.owner->DebugName() : std::string("?")));
    Finish(s);
    return;
  }
  if (s.handle.done()) {
    Finish(s);
  } else if (s.stopRequested) {
    // Kill could only set the flag while the coroutine ran; now that it is suspended, its frame
    // can be destroyed.
    Kill(s);
  }
}

void RoutineScheduler::Finish(RoutineState& s) {
  if (s.done) return;
  // Set before the frame is destroyed, so that a local's destructor that stops this same routine
  // finds nothing left to do.
  s.done = true;
  s.handle.destroy();
  s.handle = nullptr;
  s.predicate = nullptr;
  // Waiters run on inside this call, before Finish returns. Those that have ended in the meantime
  // are skipped.
  auto waiters = std::move(s.waiters);
  for (auto& w : waiters)
    if (auto p = w.lock(); p && !p->done && p->kind == WaitKind::Other) Resume(*p);
}

void RoutineScheduler::Kill(RoutineState& s) {
  if (s.done) return;
  if (s.running) {
    s.stopRequested = true;  // ends when it next suspends
    return;
  }
  s.stopRequested = true;
  Finish(s);
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& s) {
  if (s) Kill(*s);
}

void RoutineScheduler::StopOwnedBy(Component& owner) {
  if (owner.routines.empty()) return;
  // Taken out first, because ending a routine can run code that changes the owner's list.
  auto list = std::move(owner.routines);
  owner.routines.clear();
  // All are marked before the first is ended. Otherwise ending one could wake a sibling waiting
  // for it, which would run a step although it is about to be stopped.
  for (auto& w : list)
    if (auto p = w.lock()) p->stopRequested = true;
  for (auto& w : list)
    if (auto p = w.lock()) Kill(*p);
}

void RoutineScheduler::StopAll() {
  // Iterates over a copy that shares ownership, so changes to the list during the loop do no harm.
  auto all = routines;
  for (auto& s : all) s->stopRequested = true;
  for (auto& s : all) Kill(*s);
  routines.clear();
}

template <class Pred>
void RoutineScheduler::ResumeWhere(Pred ready) {
  // The count is fixed up front, so routines started during the pass are not visited in it.
  // Indexes survive the reallocation that such a start can cause, but Compact must not run during
  // a pass, as it would shift them.
  const size_t n = routines.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineState* s = routines[i].get();
    if (s->done || s->running || s->stopRequested) continue;
    // An owner marked for destruction gets no more hooks, and so no more routine steps.
    if (s->owner && (s->owner->IsDestroyPending() || s->owner->gameObject().IsDestroyPending())) continue;
    if (ready(*s)) Resume(*s);
  }
}

void RoutineScheduler::ResumeFixedStep() {
  // A wait armed at step count 7 is due once the count reaches 8.
  ResumeWhere([this](RoutineState& s) { return s.kind == WaitKind::FixedStep && s.armedStep < time.fixedStepCount; });
}

void RoutineScheduler::ResumeFrame() {
  ResumeWhere([this](RoutineState& s) {
    // A wait armed in this frame is not due before the next, so even WaitSeconds{0} takes one
    // frame.
    if (s.armedFrame >= time.frameCount) return false;
    switch (s.kind) {
      case WaitKind::NextFrame: return true;
      // The small slack absorbs rounding in the summed time, which could otherwise delay the wake
      // by a frame.
      case WaitKind::GameTime: return time.gameTime + 1e-9 >= s.wakeAt;
      case WaitKind::RealTime: return time.realtimeSinceStartup + 1e-9 >= s.wakeAt;
      case WaitKind::Until: {
        // A condition that throws a std::exception is logged and counts as false, so the routine
        // goes on waiting and the condition is tried again next frame.
        bool ok = false;
        try {
          ok = s.predicate && s.predicate();
        } catch (const std::exception& e) {
          Log::Exception(e.what(), "wait condition of a routine");
        }
        return ok;
      }
      case WaitKind::While: {
        bool holds = true;
        try {
          holds = s.predicate && s.predicate();
        } catch (const std::exception& e) {
          Log::Exception(e.what(), "wait condition of a routine");
          // Here a throwing condition ends the wait, unlike in Until.
          holds = false;
        }
        return !holds;
      }
      default: return false;
    }
  });
}

void RoutineScheduler::ResumeEndOfFrame() {
  // Needs no frame check: a pass visits each routine once, so one that waits for the end of frame
  // in a loop takes one step per pass.
  ResumeWhere([](RoutineState& s) { return s.kind == WaitKind::EndOfFrame; });
}

void RoutineScheduler::Compact() {
  // Only drops states; their coroutine frames were already destroyed in Finish.
  std::erase_if(routines, [](auto& s) { return s->done; });
}

int RoutineScheduler::RunningCount() const {
  return static_cast<int>(std::count_if(routines.begin(), routines.end(), [](auto& s) { return !s->done; }));
}

}  // namespace Engine
