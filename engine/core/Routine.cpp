/*
 * Connects co_await to the scheduler: each await_suspend reaches the RoutineState through the
 * promise and records what the routine waits for. Frame, time, step and condition waits go through
 * Arm; a wait for another routine joins that routine's waiters, which Finish resumes. Launch sets
 * the state pointer before the first resume, so these awaits work only in routines the scheduler
 * started.
 */
#include "engine/core/Routine.h"

#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace Engine {

using detail::RoutineState;
using detail::WaitKind;

void Routine::promise_type::unhandled_exception() {
  // Kept instead of rethrown, so that Resume can log it and end just this routine.
  if (state) state->error = std::current_exception();
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle) handle.destroy();
    handle = other.handle;
    other.handle = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (handle) handle.destroy();
}

bool Routine::await_suspend(Handle parent) {
  RoutineState* p = parent.promise().state;
  auto child = p->scheduler->StartNested(*p, std::move(*this));
  if (!child || child->done) return false;  // ended synchronously: carry on at once
  p->kind = WaitKind::Other;
  // Held weakly, so a parent stopped during the wait is not kept alive by its child.
  child->waiters.push_back(p->weak_from_this());
  return true;
}

bool RoutineHandle::IsRunning() const {
  auto s = state.lock();
  return s && !s->done;
}

void RoutineHandle::Stop() const {
  if (auto s = state.lock()) RoutineScheduler::Stop(s);
}

bool RoutineHandle::await_suspend(Routine::Handle waiter) {
  auto s = state.lock();
  // An ended routine has already emptied its waiters, so joining them now would mean never waking.
  if (!s || s->done) return false;
  RoutineState* w = waiter.promise().state;
  w->kind = WaitKind::Other;
  s->waiters.push_back(w->weak_from_this());
  return true;
}

void WaitNextFrame::await_suspend(Routine::Handle h) const {
  auto* s = h.promise().state;
  s->scheduler->Arm(*s, WaitKind::NextFrame);
}
void WaitSeconds::await_suspend(Routine::Handle h) const {
  auto* s = h.promise().state;
  // Stored as an absolute time: a wait of 0.5 begun at game time 10 is due at 10.5.
  s->scheduler->Arm(*s, WaitKind::GameTime, s->scheduler->Time().gameTime + seconds);
}
void WaitRealSeconds::await_suspend(Routine::Handle h) const {
  auto* s = h.promise().state;
  s->scheduler->Arm(*s, WaitKind::RealTime, s->scheduler->Time().realtimeSinceStartup + seconds);
}
void WaitFixedStep::await_suspend(Routine::Handle h) const {
  auto* s = h.promise().state;
  s->scheduler->Arm(*s, WaitKind::FixedStep);
}
void WaitEndOfFrame::await_suspend(Routine::Handle h) const {
  auto* s = h.promise().state;
  s->scheduler->Arm(*s, WaitKind::EndOfFrame);
}
void WaitUntil::await_suspend(Routine::Handle h) const {
  auto* s = h.promise().state;
  // The scheduler tests the condition from the state in later frames, so it gets its own copy.
  s->predicate = predicate;
  s->scheduler->Arm(*s, WaitKind::Until);
}
void WaitWhile::await_suspend(Routine::Handle h) const {
  auto* s = h.promise().state;
  s->predicate = predicate;
  s->scheduler->Arm(*s, WaitKind::While);
}

}  // namespace Engine
