#pragma once
// StreamSystem: the world system that drives the time operators of streams (Interval, Timer,
// BufferUntilSilence) on the game clock.
//
// Timing rule: every pending deadline is checked once per frame, in the BeginFrame phase (after
// the clock has advanced and input is sampled, before Start, the fixed steps and Update). A
// deadline at game time d fires in the first frame whose game time g satisfies
// g + TIME_EPSILON >= d; a periodic timer fires once for every whole period passed, several
// times in one frame when needed. Game time is scaled time, so a time scale of 0 holds every
// deadline. Stream times read StreamSystem::Now(), the game time of the current world, which
// stays the same for the whole of a frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/WorldSystem.h"

namespace Engine {

namespace detail {
/// One deadline of a time operator. Owned by the system; the operator keeps a shared handle.
struct StreamTimer {
  double origin = 0;  // game time the period counts from
  double period = 0;  // > 0: periodic; 0: fires once per Arm
  double due = 0;     // next deadline, game time
  std::int64_t ticks = 0;
  bool armed = false;
  bool active = true;
  std::function<void()> fire;

  /// One-shot deadline at game time `at` (re-arming moves it).
  void Arm(double at) {
    due = at;
    armed = true;
  }
  /// Periodic deadlines at origin + k * period, k = 1, 2, ...
  void ArmPeriodic(double start, double every) {
    origin = start;
    period = every;
    ticks = 0;
    due = start + every;
    armed = true;
  }
  void Disarm() { armed = false; }
  /// Ends the timer for good; the system drops it at its next pass.
  void Cancel() {
    active = false;
    armed = false;
  }
};
}  // namespace detail

class StreamSystem final : public WorldSystem {
 public:
  /// Tolerance of deadline comparisons, in seconds: frame deltas are floats, so 120 frames of
  /// 1/60 s may sum to a hair under 2 s.
  static constexpr double TIME_EPSILON = 1e-6;

  explicit StreamSystem(World& world) : WorldSystem(world) {}
  int Order() const override { return -100; }
  void BeginFrame() override;

  /// Game time of the current world, in seconds (0 when there is no world).
  static double Now();
  /// A new, disarmed timer of the current world (asserts when there is no world).
  static std::shared_ptr<detail::StreamTimer> NewTimer();

  /// Timers not yet cancelled.
  int TimerCount() const;

 private:
  std::vector<std::shared_ptr<detail::StreamTimer>> timers;
};

}  // namespace Engine
