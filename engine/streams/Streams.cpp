/*
 * Builds the timed sources on top of StreamSystem timers. Interval and both Timer overloads go
 * through MakeTimer, which only wraps a lambda: a timer is requested and armed on each
 * subscription, so every subscriber has its own start time and its own count from 0. Disposing the
 * returned Subscription cancels that timer.
 */
#include "engine/streams/Streams.h"

#include <cassert>
#include <memory>

namespace Engine {

namespace {

// The shortest period accepted: a smaller one would tick without end in one frame.
constexpr double MIN_PERIOD = 1e-4;

Observable<std::int64_t> MakeTimer(double dueSeconds, double periodSeconds, bool periodic) {
  return Observable<std::int64_t>([dueSeconds, periodSeconds, periodic](Observer<std::int64_t> down) {
    auto timer = StreamSystem::NewTimer();
    auto observer = std::make_shared<Observer<std::int64_t>>(std::move(down));
    // The timer stores the fire action, so a strong capture there would form a cycle and keep the
    // timer alive.
    std::weak_ptr<detail::StreamTimer> weak = timer;
    const double now = StreamSystem::Now();
    // Timer(2, 0.5) subscribed at 10 gets origin 11.5, so its first tick is due at 12.
    if (periodic) {
      // First tick at now + due, then every period: origin chosen so that origin + period = due.
      timer->ArmPeriodic(now + dueSeconds - periodSeconds, periodSeconds);
      timer->fire = [observer, count = std::int64_t{0}]() mutable { observer->onNext(count++); };
    } else {
      timer->Arm(now + dueSeconds);
      timer->fire = [observer, weak] {
        // Cancelled first, so the timer is already stopped when subscriber code runs.
        if (auto t = weak.lock()) t->Cancel();
        observer->onNext(0);
        observer->Complete();
      };
    }
    return Subscription([weak] {
      if (auto t = weak.lock()) t->Cancel();
    });
  });
}

}  // namespace

Observable<std::int64_t> Streams::Interval(double periodSeconds) {
  assert(periodSeconds > 0 && "an interval needs a positive period");
  const double p = periodSeconds < MIN_PERIOD ? MIN_PERIOD : periodSeconds;
  return MakeTimer(p, p, true);
}

Observable<std::int64_t> Streams::Timer(double dueSeconds) { return MakeTimer(dueSeconds, 0, false); }

Observable<std::int64_t> Streams::Timer(double dueSeconds, double periodSeconds) {
  assert(periodSeconds > 0 && "a periodic timer needs a positive period");
  const double p = periodSeconds < MIN_PERIOD ? MIN_PERIOD : periodSeconds;
  return MakeTimer(dueSeconds, p, true);
}

}  // namespace Engine
