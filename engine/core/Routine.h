#pragma once
// Routines: C++20 coroutines that run across frames, owned by a component.
//
//   Engine::Routine Blink(Engine::Renderer& r) {
//     for (;;) { r.SetEnabled(!r.Enabled()); co_await Engine::WaitSeconds{0.5f}; }
//   }
//   component.StartRoutine(Blink(renderer));
//
// A routine runs at once, inside StartRoutine, up to its first co_await. Where it resumes:
//   WaitNextFrame        the routine phase (after Update) of the next frame;
//   WaitSeconds{s}       the first routine phase, on a later frame, at which game time has
//                        advanced by s since the wait began (time scale 0: never);
//   WaitRealSeconds{s}   the same in real (unscaled) time;
//   WaitFixedStep        right after the next physics step (and its contact callbacks);
//   WaitEndOfFrame       after rendering of the current frame;
//   WaitUntil{pred}      the first routine phase of a later frame at which pred() is true;
//   WaitWhile{pred}      the first routine phase of a later frame at which pred() is false;
//   co_await handle      when the routine behind a RoutineHandle ends (at once if it has);
//   co_await routine()   starts a nested routine on the same owner and resumes as it ends.
// A routine ends when it returns, when stopped, or when its owner is destroyed or its owner's
// object is deactivated. Ending destroys the coroutine frame, so its locals are destroyed.
// An exception escaping a routine is logged as an exception and ends that routine only.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Coroutine.h"

namespace Engine {

class Component;
class RoutineScheduler;

namespace detail {
struct RoutineState;
}

class Routine {
 public:
  struct promise_type {
    detail::RoutineState* state = nullptr;
    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = nullptr; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  /// Hands the coroutine frame over to a scheduler.
  Handle Release() {
    Handle h = handle;
    handle = nullptr;
    return h;
  }

  // Awaiting a Routine inside another starts it on the same owner and waits for its end.
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}

 private:
  explicit Routine(Handle h) : handle(h) {}
  Handle handle;
};

/// A weak handle to a started routine.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<detail::RoutineState> s) : state(std::move(s)) {}
  /// Started and not yet ended.
  bool IsRunning() const;
  /// Ends the routine (no effect if it has ended).
  void Stop() const;

  bool await_ready() const noexcept { return !IsRunning(); }
  bool await_suspend(Routine::Handle waiter);
  void await_resume() const noexcept {}

 private:
  std::weak_ptr<detail::RoutineState> state;
};

/// Base of the simple awaitables: records what the routine waits for.
struct WaitNextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
struct WaitRealSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
struct WaitFixedStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
struct WaitEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
struct WaitWhile {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

namespace detail {

enum class WaitKind { None, NextFrame, GameTime, RealTime, FixedStep, EndOfFrame, Until, While, Other };

struct RoutineState : std::enable_shared_from_this<RoutineState> {
  Routine::Handle handle;
  RoutineScheduler* scheduler = nullptr;
  Component* owner = nullptr;
  WaitKind kind = WaitKind::None;
  double wakeAt = 0;
  std::uint64_t armedFrame = 0;
  std::uint64_t armedStep = 0;
  std::function<bool()> predicate;
  std::vector<std::weak_ptr<RoutineState>> waiters;
  std::exception_ptr error;
  bool running = false;
  bool done = false;
  bool stopRequested = false;
};

}  // namespace detail
}  // namespace Engine
