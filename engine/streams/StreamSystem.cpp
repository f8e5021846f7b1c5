/*
 * Keeps the current world's timers in a list; BeginFrame fires those that are due, then drops the
 * cancelled ones.
 */
#include "engine/streams/StreamSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/streams/StreamError.h"

namespace Engine {

double StreamSystem::Now() { return World::HasCurrent() ? World::Current().GetTime().gameTime : 0.0; }

std::shared_ptr<detail::StreamTimer> StreamSystem::NewTimer() {
  auto timer = std::make_shared<detail::StreamTimer>();
  World::Current().GetSystem<StreamSystem>().timers.push_back(timer);
  return timer;
}

void StreamSystem::BeginFrame() {
  const double now = world.GetTime().gameTime;
  // Timers made by a firing callback wait for the next frame (their deadlines lie ahead anyway).
  const size_t n = timers.size();
  for (size_t i = 0; i < n; ++i) {
    // The copied pointer stays valid when a callback creates a timer and the vector reallocates.
    auto timer = timers[i];
    // Rechecked after each firing, since the callback may cancel or disarm its own timer.
    while (timer->active && timer->armed && now + TIME_EPSILON >= timer->due) {
      if (timer->period > 0) {
        ++timer->ticks;
        // Counted from the origin so rounding does not build up: origin 10, period 0.5, first tick
        // gives 10 + 0.5 * 2 = 11.
        timer->due = timer->origin + timer->period * static_cast<double>(timer->ticks + 1);
      } else {
        // Disarmed before firing, so a callback that re-arms the timer keeps its new deadline.
        timer->armed = false;
      }
      try {
        if (timer->fire) timer->fire();
      } catch (...) {
        detail::ReportStreamException("OnNext of a stream subscriber (timer)");
      }
    }
  }
  std::erase_if(timers, [](const auto& t) { return !t->active; });
}

int StreamSystem::TimerCount() const {
  return static_cast<int>(std::count_if(timers.begin(), timers.end(), [](const auto& t) { return t->active; }));
}

}  // namespace Engine
