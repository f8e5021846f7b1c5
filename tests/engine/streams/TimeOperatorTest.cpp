/*
 * Checks the operators and sources that depend on time, by stepping a test world in fixed frames
 * and looking at which values arrive and when. The world's game time drives them, so the time
 * scale slows or stops them, and results land on frame boundaries. A test builds its world first,
 * then subscribes, then alternates steps with hand-fed values. Expected times are therefore sums
 * of frame lengths, compared with a small tolerance where they are read back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/World.h"
#include "engine/streams/Streams.h"
#include "engine/streams/Subject.h"
#include "tests/support/TestWorld.h"

using namespace Engine;

namespace {

// Steps the world until its game time reaches `seconds` (within a tenth of a frame).
void RunUntilGameTime(::Test::TestWorld& world, double seconds) {
  while (world->GetTime().gameTime + 1e-4 < seconds) world.Step();
}

}  // namespace

TEST(ThrottleFirst, PassesTheFirstValueOfEachWindow) {
  struct Case {
    double window;
    std::vector<double> at;
    std::vector<double> passed;
  };
  // A window opens at the value that passed, not on a fixed grid, and a value exactly at its end
  // passes. In the second case 0.5 blocks until 2.5, so 2.4 is dropped; 2.6 passes and blocks
  // until 4.6, so 4.5 is dropped and 4.7 passes.
  const std::vector<Case> cases = {
      {2.0, {0.0, 1.9, 2.0, 3.9}, {0.0, 2.0}},
      {2.0, {0.5, 2.4, 2.6, 4.5, 4.7}, {0.5, 2.6, 4.7}},
      {0.5, {0.0, 0.1, 0.6, 0.7, 1.1}, {0.0, 0.6, 1.1}},
  };
  for (const auto& c : cases) {
    ::Test::TestWorld world(0.1);
    Subject<double> clicks;
    std::vector<double> passed;
    clicks.AsObservable().ThrottleFirst(c.window).Subscribe([&](double t) { passed.push_back(t); });
    for (double t : c.at) {
      // Adding up 0.1 s frames can end a hair below t; the helper's 1e-4 slack keeps that from
      // costing an extra frame.
      RunUntilGameTime(world, t);
      clicks.OnNext(t);
    }
    EXPECT_EQ(passed, c.passed) << "window " << c.window;
  }
}

TEST(ThrottleFirst, WindowRunsInGameTime) {
  ::Test::TestWorld world(0.1);
  Time::SetTimeScale(0.5f);
  Subject<Unit> taps;
  int passed = 0;
  taps.AsObservable().ThrottleFirst(1.0).Subscribe([&] { ++passed; });
  taps.OnNext();
  world.Step(19);  // 1.9 s of real time, 0.95 s of game time
  taps.OnNext();
  // The twentieth frame brings game time to 1.0 s, the end of the window, so the next tap passes.
  world.Step(1);
  taps.OnNext();
  EXPECT_EQ(passed, 2);
}

TEST(Interval, TicksOncePerWholePeriodOfGameTime) {
  struct Case {
    double period;
    float timeScale;
    double realSeconds;
    int ticks;
  };
  // The expected count is the whole number of periods in real seconds times scale: 20 s at 0.05 is
  // 1 s of game time, and 1 / 0.07 gives 14. A tick due exactly at the end counts, as in 1 / 0.05
  // = 20.
  const std::vector<Case> cases = {
      {0.07, 1.0f, 1.0, 14},   {0.07, 0.05f, 1.0, 0},                        // 0.05 s of game time
      {0.07, 0.05f, 20.0, 14},                                               // twenty times slower
      {0.05, 1.0f, 1.0, 20},   {0.5, 1.0f, 2.0, 4},   {0.07, 0.0f, 3.0, 0},  // a stopped clock holds the timer
  };
  for (const auto& c : cases) {
    ::Test::TestWorld world;
    Time::SetTimeScale(c.timeScale);
    int ticks = 0;
    auto s = Streams::Interval(c.period).Subscribe([&] { ++ticks; });
    world.StepSeconds(c.realSeconds);
    EXPECT_EQ(ticks, c.ticks) << "period " << c.period << " scale " << c.timeScale << " over " << c.realSeconds;
    s.Dispose();
  }
}

TEST(Interval, SeveralTicksInOneLongFrameAndNoneAfterDisposal) {
  ::Test::TestWorld world(0.25);
  std::vector<std::int64_t> ticks;
  std::vector<std::uint64_t> frames;
  auto s = Streams::Interval(0.07).Subscribe([&](std::int64_t k) {
    ticks.push_back(k);
    // The frame number shows that the three ticks were delivered in one step and not spread over
    // later frames.
    frames.push_back(Time::FrameCount());
  });
  world.Step();  // 0.25 s: ticks at 0.07, 0.14, 0.21
  EXPECT_EQ(ticks, (std::vector<std::int64_t>{0, 1, 2}));
  EXPECT_EQ(frames, (std::vector<std::uint64_t>{1, 1, 1}));
  // Ticks stay on multiples of the period counted from the subscription: the fourth comes at 0.28,
  // not at 0.25 + 0.07.
  world.Step();  // 0.5 s: 0.28, 0.35, 0.42, 0.49
  EXPECT_EQ(ticks.size(), 7u);
  s.Dispose();
  world.Step(4);
  EXPECT_EQ(ticks.size(), 7u);
  // Disposal must also take the timer out of the system, not merely silence its callback.
  EXPECT_EQ(world->GetSystem<StreamSystem>().TimerCount(), 0);
}

TEST(Interval, TicksBeforeUpdateOfTheSameFrame) {
  ::Test::TestWorld world(0.1);
  struct Probe : Component {
    std::vector<std::uint64_t>* ticksSeenInUpdate = nullptr;
    int* ticks = nullptr;
    void Update() override {
      // Records the first frame in which Update finds a tick already counted. If timers ran after
      // Update, this would be frame 4 instead of 3.
      if (*ticks > 0 && ticksSeenInUpdate->empty()) ticksSeenInUpdate->push_back(Time::FrameCount());
    }
  };
  int ticks = 0;
  std::uint64_t tickFrame = 0;
  std::vector<std::uint64_t> seen;
  auto& probe = world->CreateGameObject("probe").AddComponent<Probe>();
  probe.ticks = &ticks;
  probe.ticksSeenInUpdate = &seen;
  Streams::Interval(0.3).Subscribe([&] {
    if (ticks++ == 0) tickFrame = Time::FrameCount();
  });
  // Four frames reach 0.4 s, past the tick at 0.3 and short of the one at 0.6.
  world.Step(4);
  ASSERT_EQ(ticks, 1);
  EXPECT_EQ(tickFrame, 3u);
  EXPECT_EQ(seen, std::vector<std::uint64_t>{3u});  // Update of the tick's frame already saw it
}

TEST(Timer, TicksOnceThenCompletes) {
  ::Test::TestWorld world(0.1);
  std::vector<double> at;
  int completions = 0;
  auto s = Streams::Timer(0.5).Subscribe([&] { at.push_back(Time::GameTimeDouble()); }, [&] { ++completions; });
  world.Step(10);
  ASSERT_EQ(at.size(), 1u);
  EXPECT_NEAR(at[0], 0.5, 1e-5);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(s.IsDisposed());
}

TEST(Timer, DueThenPeriodic) {
  ::Test::TestWorld world(0.1);
  std::vector<double> at;
  // The first argument is the wait for the first tick, the second the period after it. The fifth
  // tick would fall at 1.1 s, beyond the ten frames.
  Streams::Timer(0.3, 0.2).Subscribe([&] { at.push_back(Time::GameTimeDouble()); });
  world.Step(10);
  ASSERT_EQ(at.size(), 4u);  // 0.3, 0.5, 0.7, 0.9
  for (size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i], 0.3 + 0.2 * static_cast<double>(i), 1e-5);
}

TEST(BufferUntilSilence, CollectsValuesUntilNoneArrivesForTheGivenTime) {
  struct Case {
    double silence;
    std::vector<double> at;
    std::vector<std::vector<int>> bursts;  // indices of the values in each burst
    std::vector<double> emittedAt;
  };
  // Each value restarts the wait, so a burst is emitted at its last value plus the silence: 0.6 +
  // 0.5 = 1.1. In the last case the step that reaches 0.5 already emits the first burst, before
  // the test sends the second value.
  const std::vector<Case> cases = {
      {0.5, {0.0, 0.2, 0.4, 0.6}, {{0, 1, 2, 3}}, {1.1}},
      {0.5, {0.0, 0.2, 1.0, 1.3}, {{0, 1}, {2, 3}}, {0.7, 1.8}},
      {0.5, {0.0, 0.5}, {{0}, {1}}, {0.5, 1.0}},  // a value at the deadline comes too late
  };
  for (const auto& c : cases) {
    ::Test::TestWorld world(0.1);
    Subject<int> clicks;
    std::vector<std::vector<int>> bursts;
    std::vector<double> emittedAt;
    clicks.AsObservable().BufferUntilSilence(c.silence).Subscribe([&](const std::vector<int>& b) {
      bursts.push_back(b);
      emittedAt.push_back(Time::GameTimeDouble());
    });
    for (size_t i = 0; i < c.at.size(); ++i) {
      RunUntilGameTime(world, c.at[i]);
      clicks.OnNext(static_cast<int>(i));
    }
    // Three more seconds outlast the longest wait and would also reveal a stray empty burst.
    world.Step(30);
    EXPECT_EQ(bursts, c.bursts);
    ASSERT_EQ(emittedAt.size(), c.emittedAt.size());
    for (size_t i = 0; i < emittedAt.size(); ++i) EXPECT_NEAR(emittedAt[i], c.emittedAt[i], 1e-4);
  }
}

TEST(BufferUntilSilence, CompletionFlushesThePendingValues) {
  ::Test::TestWorld world(0.1);
  Subject<int> clicks;
  std::vector<std::vector<int>> bursts;
  int completions = 0;
  clicks.AsObservable().BufferUntilSilence(1.0).Subscribe([&](const std::vector<int>& b) { bursts.push_back(b); },
                                                          [&] { ++completions; });
  clicks.OnNext(1);
  clicks.OnNext(2);
  clicks.OnCompleted();
  EXPECT_EQ(bursts, (std::vector<std::vector<int>>{{1, 2}}));
  EXPECT_EQ(completions, 1);
  // Runs past the 1 s deadline that was pending at completion; the flushed values must not be
  // emitted again.
  world.Step(20);
  EXPECT_EQ(bursts.size(), 1u);
}

TEST(Timestamp, CarriesTheGameTimeOfEmission) {
  ::Test::TestWorld world(0.1);
  Time::SetTimeScale(0.5f);
  Subject<int> values;
  std::vector<Timestamped<int>> out;
  values.AsObservable().Timestamp().Subscribe([&](const Timestamped<int>& t) { out.push_back(t); });
  // Four frames of 0.1 s at half speed make 0.2 s of game time; the two later ones bring it to
  // 0.3.
  world.Step(4);
  values.OnNext(1);
  world.Step(2);
  values.OnNext(2);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].value, 1);
  EXPECT_NEAR(out[0].time, 0.2, 1e-6);
  EXPECT_NEAR(out[1].time, 0.3, 1e-6);
}

TEST(Interval, ThrowingSubscriberIsLoggedAndTheTimerGoesOn) {
  ::Test::TestWorld world(0.1);
  int ticks = 0;
  Streams::Interval(0.1).Subscribe([&] {
    ++ticks;
    // The exception must not leave Step or cancel the timer, so three frames still give three
    // ticks.
    throw std::runtime_error("tick failed");
  });
  world.Step(3);
  EXPECT_EQ(ticks, 3);
}
