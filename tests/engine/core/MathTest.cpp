// The small maths helpers: easing a value or a point towards a target, wrapping, and where a
// value lies in a range.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "engine/core/Saturating.h"

namespace {

using Engine::Vector3;
namespace Mathf = Engine::Mathf;

// Runs SmoothDamp from `from` to `to` for `seconds` at `fps`; returns the last value and the
// largest value seen.
struct DampRun {
  float last = 0;
  float highest = 0;
  float fastest = 0;
};
DampRun RunSmoothDamp(float from, float to, float smoothTime, float maxSpeed, float fps, float seconds) {
  DampRun run{from, from, 0};
  float velocity = 0;
  const float dt = 1.0f / fps;
  for (int i = 0; i < static_cast<int>(seconds * fps); ++i) {
    const float before = run.last;
    run.last = Mathf::SmoothDamp(run.last, to, velocity, smoothTime, maxSpeed, dt);
    run.highest = std::max(run.highest, run.last);
    run.fastest = std::max(run.fastest, std::fabs(run.last - before) / dt);
  }
  return run;
}

TEST(SmoothDamp, ArrivesWithoutOvershootAtEveryFrameRate) {
  for (float fps : {10.0f, 30.0f, 60.0f, 144.0f}) {
    SCOPED_TRACE(fps);
    const DampRun run = RunSmoothDamp(0, 10, 0.3f, INFINITY, fps, 3);
    EXPECT_NEAR(run.last, 10, 1e-3f);
    EXPECT_LE(run.highest, 10.0f);
  }
}

TEST(SmoothDamp, TakesAboutSmoothTimeAndLittleNoticeOfTheFrameRate) {
  // After one smooth time a critically damped spring has covered about 60% of the way.
  const float at30 = RunSmoothDamp(0, 1, 0.5f, INFINITY, 30, 0.5f).last;
  const float at120 = RunSmoothDamp(0, 1, 0.5f, INFINITY, 120, 0.5f).last;
  EXPECT_NEAR(at120, 0.59f, 0.03f);
  EXPECT_NEAR(at30, at120, 0.02f);
}

TEST(SmoothDamp, NeverFasterThanMaxSpeed) {
  const DampRun run = RunSmoothDamp(0, 100, 0.2f, 5, 60, 2);
  EXPECT_LE(run.fastest, 5.0f + 1e-3f);
  // Two seconds at no more than 5 units a second, most of them at full speed.
  EXPECT_GT(run.last, 8.5f);
  EXPECT_LE(run.last, 10.0f);
}

TEST(SmoothDamp, ZeroStepChangesNothing) {
  float velocity = 2;
  EXPECT_EQ(Mathf::SmoothDamp(1, 5, velocity, 0.3f, INFINITY, 0), 1);
  EXPECT_EQ(velocity, 2);
  Vector3 v(1, 0, 0);
  EXPECT_EQ(Mathf::SmoothDamp(Vector3(1, 2, 3), Vector3(0), v, 0.3f, INFINITY, 0), Vector3(1, 2, 3));
  EXPECT_EQ(v, Vector3(1, 0, 0));
}

TEST(SmoothDamp, PointsMoveInAStraightLineAndStopOnTheTarget) {
  const Vector3 target(3, -4, 0);
  Vector3 p(0), velocity(0);
  float speedLimitSeen = 0;
  for (int i = 0; i < 240; ++i) {
    const Vector3 before = p;
    p = Mathf::SmoothDamp(p, target, velocity, 0.25f, 8, 1.0f / 60);
    speedLimitSeen = std::max(speedLimitSeen, glm::length(p - before) * 60);
    // On the segment from the start to the target, never beyond it.
    EXPECT_NEAR(glm::length(glm::cross(p, target)), 0, 1e-3f);
    EXPECT_LE(glm::dot(p - target, target), 1e-4f);
  }
  EXPECT_NEAR(glm::distance(p, target), 0, 1e-3f);
  EXPECT_LE(speedLimitSeen, 8.0f + 1e-3f);
}

TEST(MoveTowards, StepsByAtMostTheDeltaAndNeverPasses) {
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, -10, 3), -3);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(5, 5, 3), 5);
  const Vector3 p = Mathf::MoveTowards(Vector3(0), Vector3(3, 4, 0), 1);
  EXPECT_NEAR(p.x, 0.6f, 1e-6f);
  EXPECT_NEAR(p.y, 0.8f, 1e-6f);
  EXPECT_EQ(Mathf::MoveTowards(Vector3(0), Vector3(3, 4, 0), 6), Vector3(3, 4, 0));
  EXPECT_EQ(Mathf::MoveTowards(Vector3(1), Vector3(1), 0), Vector3(1));
}

TEST(Repeat, WrapsIntoTheLength) {
  struct Case {
    float t, length, expected;
  };
  for (const Case& c : {Case{7, 3, 1}, Case{-1, 3, 2}, Case{3, 3, 0}, Case{0, 3, 0}, Case{-3, 3, 0},
                        Case{2.5f, 1, 0.5f}, Case{370, 360, 10}, Case{-0.25f, 1, 0.75f}}) {
    SCOPED_TRACE(testing::Message() << c.t << " in " << c.length);
    const float r = Mathf::Repeat(c.t, c.length);
    EXPECT_NEAR(r, c.expected, 1e-5f);
    EXPECT_GE(r, 0);
    EXPECT_LT(r, c.length);
  }
  // A value a hair below zero must not come back as the length itself.
  EXPECT_LT(Mathf::Repeat(-1e-9f, 360), 360.0f);
}

TEST(InverseLerp, PlaceInTheRangeClamped) {
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(20, 10, 15), 0.5f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 25), 1);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 0), 0);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(4, 4, 4), 0);
}

TEST(Saturating, StopsAtTheEndsOfTheRangeInsteadOfWrapping) {
  namespace S = Engine::Saturating;
  struct Case {
    int got;
    int expected;
  };
  const Case cases[] = {
      {S::Add(2147483000, 3 * 700), S::MAX},  // three wins on a near-full purse
      {S::Add(S::MAX, 1), S::MAX},
      {S::Add(S::MIN, -1), S::MIN},
      {S::Add(S::MAX - 2, 2), S::MAX},
      {S::Add(-5, 3), -2},
      {S::Subtract(S::MIN, 1), S::MIN},
      {S::Subtract(0, S::MIN), S::MAX},
      {S::Multiply(1 << 20, 1 << 12), S::MAX},
      {S::Multiply(-(1 << 20), 1 << 12), S::MIN},
      {S::Multiply(1500, 50), 75000},
      {S::Narrow(5'000'000'000LL), S::MAX},
      {S::Narrow(-5'000'000'000LL), S::MIN},
  };
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].got, cases[i].expected) << "case " << i;
}

}  // namespace
