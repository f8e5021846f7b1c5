/*
 * Implements the handle through which callers configure, control and await a tween. The handle
 * locks the shared core on each call, so calls on a tween whose core is gone do nothing or return
 * a neutral value. Option setters also require an active core and return the handle for chaining,
 * while Pause and Play just flip a flag on the core. Awaiting hands the routine's scheduler a
 * condition to wait for.
 */
#include "engine/tween/Tween.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/tween/TweenSystem.h"

namespace Engine {

namespace {
// Options only make sense before the first step; later they would jump the value.
detail::TweenCore* Editable(const std::shared_ptr<detail::TweenCore>& c) { return c && c->active ? c.get() : nullptr; }
}  // namespace

Tween& Tween::SetEase(Ease ease) {
  // The local c owns the core during the write; Editable returns only a raw pointer.
  if (auto c = Lock(); Editable(c)) c->ease = ease;
  return *this;
}

Tween& Tween::SetEase(std::string_view name) {
  // An unknown name leaves the current ease in place and logs a warning.
  if (auto e = Eases::Parse(name)) return SetEase(*e);
  Log::Warning("Tween.SetEase: unknown ease \"" + std::string(name) + "\"");
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (auto c = Lock(); Editable(c)) c->delay = seconds > 0 ? seconds : 0;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (auto c = Lock(); Editable(c)) c->relative = relative;
  return *this;
}

Tween& Tween::From() {
  // A sequence has no start value of its own, so From skips it.
  if (auto c = Lock(); Editable(c) && c->kind != detail::TweenKind::Sequence) c->FromCurrent();
  return *this;
}

// Shorter values are padded with zeros, so one FromValue serves all sizes.
Tween& Tween::From(float start) { return From(Vector4(start, 0.0f, 0.0f, 0.0f)); }
Tween& Tween::From(const Vector2& start) { return From(Vector4(start, 0.0f, 0.0f)); }
Tween& Tween::From(const Vector3& start) { return From(Vector4(start, 0.0f)); }
Tween& Tween::From(const Vector4& start) {
  if (auto c = Lock(); Editable(c) && c->kind != detail::TweenKind::Sequence) c->FromValue(start);
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  if (auto c = Lock(); Editable(c)) {
    // -5 becomes -1 (endless), 0 becomes 1, and 3 stays 3.
    c->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
    c->loopType = type;
  }
  return *this;
}

Tween& Tween::SetRealTime(bool realTime) {
  if (auto c = Lock(); Editable(c)) c->realTime = realTime;
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (auto c = Lock(); Editable(c)) c->onUpdate = std::move(callback);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (auto c = Lock(); Editable(c)) c->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::SetTarget(Object& target) {
  if (auto c = Lock(); Editable(c)) {
    // Held weakly, so the tween does not keep its target alive.
    c->target = target.weak_from_this();
    c->targetRaw = &target;
  }
  return *this;
}

void Tween::Kill(bool complete) const {
  if (auto c = Lock()) TweenSystem::End(*c, complete);
}

void Tween::Pause() const {
  if (auto c = Lock()) c->paused = true;
}

void Tween::Play() const {
  if (auto c = Lock()) c->paused = false;
}

bool Tween::IsActive() const {
  auto c = Lock();
  return c && c->active && c->TargetsAlive();
}

// IsActive must come first: it rules out an empty core before the unchecked dereference.
bool Tween::IsPlaying() const { return IsActive() && !Lock()->paused; }

float Tween::Duration() const {
  auto c = Lock();
  return c ? c->duration : 0.0f;
}

float Tween::Elapsed() const {
  auto c = Lock();
  return c ? static_cast<float>(c->elapsed) : 0.0f;
}

void Tween::await_suspend(Routine::Handle routine) const {
  detail::RoutineState* s = routine.promise().state;
  // Weak, so a waiting routine does not keep the core alive.
  std::weak_ptr<detail::TweenCore> weak = core;
  s->predicate = [weak] {
    auto c = weak.lock();
    // A killed tween or a destroyed target also satisfies the wait, so the routine is not left
    // hanging; a paused tween keeps it waiting.
    return !c || !c->active || !c->TargetsAlive();
  };
  s->scheduler->Arm(*s, detail::WaitKind::Until);
}

}  // namespace Engine
