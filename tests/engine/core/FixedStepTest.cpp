// The fixed-step accumulator: how many physics steps a run of frames makes at various time
// scales, after a hitch, and when the step length changes mid-run.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

namespace {

class StepCounter : public Engine::Component {
 public:
  void FixedUpdate() override {
    ++steps;
    dtSeen = Engine::Time::DeltaTime();
  }
  int steps = 0;
  float dtSeen = 0;
};

struct ScaleCase {
  float timeScale;
  int frames;
  int expectedSteps;
  double expectedGameTime;
};

class FixedStepScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(FixedStepScale, StepsFollowScaledTime) {
  const ScaleCase& c = GetParam();
  ::Test::TestWorld w;  // 1/60 s frames, 0.02 s fixed step
  auto& counter = w->CreateGameObject("c").AddComponent<StepCounter>();
  Engine::Time::SetTimeScale(c.timeScale);
  w.Step(c.frames);
  EXPECT_EQ(counter.steps, c.expectedSteps);
  EXPECT_NEAR(Engine::Time::GameTimeDouble(), c.expectedGameTime, 1e-6);
  EXPECT_NEAR(Engine::Time::RealtimeSinceStartup(), c.frames / 60.0, 1e-4) << "real time ignores the scale";
}

INSTANTIATE_TEST_SUITE_P(Scales, FixedStepScale,
                         ::testing::Values(ScaleCase{1.0f, 60, 50, 1.0},     // 1 s of game time
                                           ScaleCase{0.0f, 60, 0, 0.0},      // stopped clock
                                           ScaleCase{0.05f, 1200, 50, 1.0},  // 20 s real = 1 s game
                                           ScaleCase{0.05f, 60, 2, 0.05},    // 0.05 s: two whole steps
                                           ScaleCase{2.0f, 60, 100, 2.0}));  // double speed

TEST(FixedStep, AHitchIsCappedAndNeverSpirals) {
  ::Test::TestWorld w;
  auto& counter = w->CreateGameObject("c").AddComponent<StepCounter>();
  w.Step();
  const int before = counter.steps;
  w.Clock().Advance(5.0);  // the process stalled for five seconds
  w->Frame();
  EXPECT_EQ(counter.steps - before, Engine::TimeState::MAX_FIXED_STEPS_PER_FRAME);
  EXPECT_FLOAT_EQ(Engine::Time::DeltaTime(), Engine::TimeState::MAXIMUM_DELTA_TIME);
  EXPECT_NEAR(Engine::Time::UnscaledDeltaTime(), 5.0, 1e-6);
  // The dropped backlog does not come back on later frames.
  const int afterHitch = counter.steps;
  w.Step(3);
  EXPECT_LE(counter.steps - afterHitch, 3);
}

TEST(FixedStep, ChangingTheStepAppliesFromTheNextStep) {
  ::Test::TestWorld w;
  auto& counter = w->CreateGameObject("c").AddComponent<StepCounter>();
  w.Step(30);  // 0.5 s: 25 steps of 0.02
  EXPECT_EQ(counter.steps, 25);
  // Slow motion as the game does it: scale 0.05, step 0.001.
  Engine::Time::SetTimeScale(0.05f);
  Engine::Time::SetFixedDeltaTime(0.05f * 0.02f);
  w.Step(60);  // 1 s real = 0.05 s game = 50 steps of 0.001 (plus what was left over)
  EXPECT_NEAR(counter.steps - 25, 50, 1);
  EXPECT_FLOAT_EQ(counter.dtSeen, 0.001f) << "DeltaTime inside FixedUpdate is the fixed step";
  Engine::Time::SetTimeScale(1.0f);
  Engine::Time::SetFixedDeltaTime(0.02f);
  const int slow = counter.steps;
  w.Step(60);
  EXPECT_NEAR(counter.steps - slow, 50, 1);
}

TEST(FixedStep, NoFrameRunsMoreThanTheCap) {
  ::Test::TestWorld w(0.25);  // very slow frames at double speed
  auto& counter = w->CreateGameObject("c").AddComponent<StepCounter>();
  Engine::Time::SetTimeScale(2.0f);
  int last = 0;
  for (int i = 0; i < 20; ++i) {
    w.Step();
    EXPECT_LE(counter.steps - last, Engine::TimeState::MAX_FIXED_STEPS_PER_FRAME);
    last = counter.steps;
  }
}

}  // namespace
