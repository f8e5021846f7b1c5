// Frames that are not ordinary: a stall of seconds, a frame of no time at all, and a real clock
// that goes backwards. Each runs at most the step cap, keeps every time value finite and
// monotonic, and delivers the input queued during it.
#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

namespace {

using Engine::Routine;
using Engine::TimeState;

class StepCounter : public Engine::Component {
 public:
  void FixedUpdate() override { ++steps; }
  void Update() override {
    if (Engine::Input::GetMouseButtonDown(0)) ++downs;
    if (Engine::Input::GetMouseButtonUp(0)) ++ups;
  }
  int steps = 0;
  int downs = 0;
  int ups = 0;
};

struct HitchCase {
  const char* name;
  double clockJump;  // how far the real clock moves during the odd frame (negative: backwards)
};

class Hitch : public ::testing::TestWithParam<HitchCase> {};

bool Finite(const TimeState& t) {
  return std::isfinite(t.deltaTime) && std::isfinite(t.unscaledDeltaTime) && std::isfinite(t.gameTime) &&
         std::isfinite(t.fixedTime) && std::isfinite(t.unscaledTime) && std::isfinite(t.realtimeSinceStartup) &&
         std::isfinite(t.accumulator);
}

TEST_P(Hitch, RunsAtMostTheCapKeepsTimeFiniteAndLosesNoInput) {
  const HitchCase& c = GetParam();
  ::Test::TestWorld w;
  auto& counter = w->CreateGameObject("c").AddComponent<StepCounter>();
  w.Step(30);
  const TimeState before = w->GetTime();
  const int stepsBefore = counter.steps;

  // A tap lands while the frame stalls: press and release both queue before the odd frame.
  Engine::Input::FeedPointerDown({10, 10});
  Engine::Input::FeedPointerUp({10, 10});
  w.Clock().Advance(c.clockJump);
  w->Frame();
  const TimeState t = w->GetTime();
  EXPECT_LE(counter.steps - stepsBefore, TimeState::MAX_FIXED_STEPS_PER_FRAME);
  EXPECT_TRUE(Finite(t));
  EXPECT_GE(t.deltaTime, 0.0f);
  EXPECT_LE(t.deltaTime, TimeState::MAXIMUM_DELTA_TIME);
  EXPECT_GE(t.unscaledDeltaTime, 0.0f);
  EXPECT_GE(t.gameTime, before.gameTime);
  EXPECT_GE(t.fixedTime, before.fixedTime);
  EXPECT_GE(t.realtimeSinceStartup, before.realtimeSinceStartup) << "real time since startup never goes back";
  EXPECT_GE(t.unscaledTime, before.unscaledTime);
  EXPECT_EQ(counter.downs, 1) << "the press queued during the odd frame arrives in it";
  EXPECT_EQ(counter.ups, 0);

  // Ordinary frames afterwards: the release arrives, time runs on at its usual pace.
  w.Step(60);
  EXPECT_EQ(counter.ups, 1);
  EXPECT_TRUE(Finite(w->GetTime()));
  EXPECT_NEAR(w->GetTime().realtimeSinceStartup - t.realtimeSinceStartup, 1.0, 1e-6);
  EXPECT_NEAR(counter.steps - stepsBefore, (c.clockJump > 0 ? TimeState::MAX_FIXED_STEPS_PER_FRAME : 0) + 50, 1);
}

INSTANTIATE_TEST_SUITE_P(Frames, Hitch,
                         ::testing::Values(HitchCase{"FiveSeconds", 5.0}, HitchCase{"OneMinute", 60.0},
                                           HitchCase{"NoTime", -1.0 / 60.0},  // the clock stands still
                                           HitchCase{"ClockBackTenSeconds", -10.0},
                                           HitchCase{"ClockBackAnHour", -3600.0}),
                         [](const auto& info) { return std::string(info.param.name); });

Routine AfterRealSeconds(std::uint64_t* out, float s) {
  co_await Engine::WaitRealSeconds{s};
  *out = Engine::Time::FrameCount();
}

class RoutineOwner : public Engine::Component {};

TEST(Hitch, AWaitInRealTimeIsNotStretchedByAClockThatGoesBack) {
  ::Test::TestWorld w;
  auto& owner = w->CreateGameObject("o").AddComponent<RoutineOwner>();
  w.Step(10);
  std::uint64_t doneAt = 0;
  owner.StartRoutine(AfterRealSeconds(&doneAt, 0.5f));
  const std::uint64_t startedAt = Engine::Time::FrameCount();
  w.Clock().Advance(-20.0);  // the system clock is set back
  w.Step(60);
  ASSERT_NE(doneAt, 0u) << "half a second of frames ends a half-second wait";
  EXPECT_NEAR(static_cast<double>(doneAt - startedAt), 31.0, 1.0);
}

TEST(Hitch, AClockThatGivesNoNumberStopsNothing) {
  ::Test::TestWorld w;
  auto& counter = w->CreateGameObject("c").AddComponent<StepCounter>();
  w.Step(10);
  w.Clock().Advance(std::numeric_limits<double>::quiet_NaN());
  w->Frame();
  EXPECT_TRUE(Finite(w->GetTime()));
  w.Clock().Advance(std::numeric_limits<double>::infinity());
  w->Frame();
  EXPECT_TRUE(Finite(w->GetTime()));
  EXPECT_LE(counter.steps, 10 + 2 * TimeState::MAX_FIXED_STEPS_PER_FRAME);
}

}  // namespace
