/*
 * Gives static access to the current world's time values: each call looks the world up afresh, so
 * the answers follow whichever world is current, and one must exist.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <cassert>

#include "engine/core/World.h"

namespace Engine {

namespace {
TimeState& T() { return World::Current().GetTime(); }
}  // namespace

float Time::TimeScale() { return T().timeScale; }
// NaN becomes 0 as well, since std::max keeps its first argument when the comparison fails.
void Time::SetTimeScale(float value) { T().timeScale = std::max(0.0f, value); }
float Time::DeltaTime() {
  const TimeState& t = T();
  return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::UnscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return T().fixedDeltaTime; }
// A step that is not positive trips the assertion; without assertions it is ignored and the old
// step stays.
void Time::SetFixedDeltaTime(float value) {
  assert(value > 0 && "the fixed step must be positive");
  if (value > 0) T().fixedDeltaTime = value;
}
float Time::GameTime() { return static_cast<float>(T().gameTime); }
double Time::GameTimeDouble() { return T().gameTime; }
float Time::FixedTime() { return static_cast<float>(T().fixedTime); }
float Time::UnscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::RealtimeSinceStartup() { return static_cast<float>(T().realtimeSinceStartup); }
std::uint64_t Time::FrameCount() { return T().frameCount; }
int Time::TargetFrameRate() { return T().targetFrameRate; }
void Time::SetTargetFrameRate(int value) { T().targetFrameRate = value; }

}  // namespace Engine
