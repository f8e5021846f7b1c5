#pragma once
// Time of the current world. All values in seconds.
//   DeltaTime        scaled frame delta: min(real delta x TimeScale, MAXIMUM_DELTA_TIME);
//                    inside FixedUpdate and physics it is the fixed step.
//   UnscaledDeltaTime  real frame delta (not capped).
//   GameTime         sum of scaled deltas (stops at time scale 0).
//   FixedDeltaTime   length of one fixed step, 0.02 by default, changeable at any time; a
//                    change applies from the next fixed step.
//   FixedTime        game time of the latest fixed step.
//   RealtimeSinceStartup  real time since the world started (advances at time scale 0; the sum
//                    of the frames' real deltas, so a clock set back never makes it go back).
// Fixed steps: each frame adds DeltaTime to an accumulator and runs one step per whole
// FixedDeltaTime in it, at most MAX_FIXED_STEPS_PER_FRAME; a backlog beyond that is dropped so
// a hitch never spirals (physics then lags game time by the dropped amount).
#include <cstdint>

namespace Engine {

class TimeState {
 public:
  static constexpr float MAXIMUM_DELTA_TIME = 1.0f / 3.0f;
  static constexpr int MAX_FIXED_STEPS_PER_FRAME = 8;
  static constexpr float DEFAULT_FIXED_DELTA_TIME = 0.02f;

  float timeScale = 1.0f;
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = DEFAULT_FIXED_DELTA_TIME;
  double gameTime = 0;
  double fixedTime = 0;
  double unscaledTime = 0;
  double realtimeSinceStartup = 0;
  std::uint64_t frameCount = 0;
  std::uint64_t fixedStepCount = 0;
  double accumulator = 0;
  int targetFrameRate = 60;
  bool inFixedStep = false;
};

/// Static access to the current world's time.
class Time {
 public:
  static float TimeScale();
  /// Clamped to >= 0.
  static void SetTimeScale(float value);
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float FixedDeltaTime();
  /// Must be > 0.
  static void SetFixedDeltaTime(float value);
  /// Game time (scaled).
  static float GameTime();
  static double GameTimeDouble();
  static float FixedTime();
  static float UnscaledTime();
  static float RealtimeSinceStartup();
  static std::uint64_t FrameCount();
  static int TargetFrameRate();
  static void SetTargetFrameRate(int value);
};

}  // namespace Engine
