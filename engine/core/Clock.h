#pragma once
// Clock sources for the frame loop: the real one (desktop, web) and a simulated one for
// headless runs, tests and benchmarks, where every frame lasts exactly `step` seconds.
#include <chrono>

namespace Engine {

class IClock {
 public:
  virtual ~IClock() = default;
  /// Seconds since the clock was created; called once per frame by the world.
  virtual double Now() = 0;
};

class RealClock final : public IClock {
 public:
  RealClock() : start(std::chrono::steady_clock::now()) {}
  double Now() override { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); }

 private:
  std::chrono::steady_clock::time_point start;
};

/// Each call of Now() after the first advances by `step` (or by an amount given to Advance).
class SimulatedClock final : public IClock {
 public:
  explicit SimulatedClock(double step = 1.0 / 60.0) : step(step) {}
  double Now() override { return now; }
  /// Moves the clock on; the world calls this before each simulated frame.
  void Advance() { now += step; }
  void Advance(double seconds) { now += seconds; }
  void SetStep(double value) { step = value; }
  double Step() const { return step; }

 private:
  double step;
  double now = 0;
};

}  // namespace Engine
