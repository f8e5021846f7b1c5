/*
 * Checks single tweens from creation to their end: start and end values, easing, delay, loops,
 * clocks, callbacks, handles and targets, followed by the ready-made transform, colour, shake and
 * punch tweens. A tween is created through Tweens, configured by chained calls on its handle and
 * then advanced by the world's steps. With frames of 0.1 s and mostly linear easing, the expected
 * values can be worked out by counting frames. The handle does not own the tween, so tests may
 * drop it and the tween still runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

using namespace Engine;

namespace {

// A headless world of 0.1 s frames and one object to tween.
struct Fixture {
  explicit Fixture(double frameSeconds = 0.1) : world(frameSeconds) {}
  ::Test::TestWorld world;
  // The initialisers depend on the member order: world must come before object, and object before
  // transform.
  GameObject& object = world->CreateGameObject("tweened");
  Transform& transform = object.transform();
};

}  // namespace

TEST(Tween, EndValueIsExactAtCompletion) {
  Fixture f;
  float value = 0.1f;
  int whole = 3;
  f.transform.SetLocalPosition(Vector3(0.1f, -0.3f, 7.7f));
  const Vector3 target(0.7f, 1.3f, -2.9f);
  Tweens::To([&] { return value; }, [&](float v) { value = v; }, 0.7f, 0.7f).SetEase(Ease::OutBack);
  Tweens::To([&] { return whole; }, [&](int v) { whole = v; }, 250, 0.3f);
  Tweens::LocalMove(f.transform, target, 1.0f).SetEase(Ease::InOutBounce);
  // 1.2 s outlasts all three tweens. The results are compared exactly, because the last step has
  // to land on the given end value without interpolation error.
  f.world.Step(12);
  EXPECT_EQ(value, 0.7f);
  EXPECT_EQ(whole, 250);
  EXPECT_EQ(f.transform.LocalPosition(), target);
}

TEST(Tween, FollowsItsEaseAndTheDefaultIsOutQuad) {
  Fixture f;
  float a = 0, b = 0;
  Tweens::To([&] { return a; }, [&](float v) { a = v; }, 10.0f, 1.0f);
  Tweens::To([&] { return b; }, [&](float v) { b = v; }, 10.0f, 1.0f).SetEase(Ease::InCubic);
  f.world.Step(5);
  // Half time gives 0.75 for the default OutQuad and 0.125 for InCubic, each times 10.
  EXPECT_NEAR(a, 7.5f, 1e-4f);
  EXPECT_NEAR(b, 1.25f, 1e-4f);
}

TEST(Tween, AdvancesInTheFrameItWasMadeBeforeLateUpdate) {
  Fixture f;
  struct Mover : Component {
    float value = 0;
    float seenInLateUpdate = -1;
    bool made = false;
    void Update() override {
      // Update runs every frame, but a single tween is wanted.
      if (made) return;
      made = true;
      Tweens::To([this] { return value; }, [this](float v) { value = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    }
    void LateUpdate() override {
      // The negative start value marks that nothing was recorded yet, so only the first LateUpdate
      // counts.
      if (seenInLateUpdate < 0) seenInLateUpdate = value;
    }
  };
  auto& mover = f.object.AddComponent<Mover>();
  f.world.Step(2);  // Start runs in the first frame, Update too
  // 0.1 means that the tween had already advanced by one whole frame in the frame of its creation,
  // between Update and LateUpdate.
  EXPECT_NEAR(mover.seenInLateUpdate, 0.1f, 1e-5f);
}

TEST(Tween, DelayHoldsTheStartUntilItIsOver) {
  Fixture f;
  float value = 0;
  int updates = 0;
  Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
      .SetEase(Ease::Linear)
      .SetDelay(0.5f)
      .OnUpdate([&] { ++updates; });
  f.world.Step(3);
  EXPECT_EQ(value, 0.0f);
  // The update callback stays silent during the delay too.
  EXPECT_EQ(updates, 0);
  value = 0.4f;  // the start is read when the delay ends
  f.world.Step(2);
  EXPECT_NEAR(value, 0.4f, 1e-5f);
  f.world.Step(5);
  // Half of the way from 0.4 to 1.0: 0.4 + 0.6 * 0.5.
  EXPECT_NEAR(value, 0.7f, 1e-5f);
  f.world.Step(5);
  EXPECT_EQ(value, 1.0f);
}

TEST(Tween, RelativeAndFromChooseTheStartAndTheEnd) {
  struct Case {
    const char* name;
    bool relative;
    int from;  // 0: none, 1: From(), 2: From(value)
    float atOnce;
    float end;
  };
  // The object stands at 2 and the tween is given 5. Relative makes the end 2 + 5 = 7. From()
  // swaps the ends, so it jumps to 5 (or 7) and returns to 2. From(-1) sets just the start, and a
  // relative end is then counted from there: -1 + 5 = 4.
  const std::vector<Case> cases = {
      {"absolute", false, 0, 2.0f, 5.0f},    {"relative", true, 0, 2.0f, 7.0f},
      {"from", false, 1, 5.0f, 2.0f},        {"from relative", true, 1, 7.0f, 2.0f},
      {"from value", false, 2, -1.0f, 5.0f}, {"from value relative", true, 2, -1.0f, 4.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    f.transform.SetLocalPosition(Vector3(0, 2.0f, 0));
    auto t = Tweens::LocalMoveY(f.transform, 5.0f, 1.0f).SetRelative(c.relative);
    if (c.from == 1) t.From();
    if (c.from == 2) t.From(-1.0f);
    // Read before any frame has run: both forms of From write their start value immediately, while
    // a plain tween leaves the object at 2.
    EXPECT_FLOAT_EQ(f.transform.LocalPosition().y, c.atOnce);
    f.world.Step(10);
    EXPECT_FLOAT_EQ(f.transform.LocalPosition().y, c.end);
  }
}

TEST(Tween, LoopsRestartYoyoAndIncremental) {
  struct Case {
    LoopType type;
    int loops;
    int frames;
    float expected;
  };
  // Linear 0 -> 10 over 1 s, sampled after `frames` frames of 0.1 s.
  const std::vector<Case> cases = {
      {LoopType::Restart, 2, 15, 5.0f},       {LoopType::Restart, 2, 25, 10.0f}, {LoopType::Yoyo, 2, 13, 7.0f},
      {LoopType::Yoyo, 2, 25, 0.0f},          {LoopType::Yoyo, 3, 35, 10.0f},    {LoopType::Incremental, 3, 15, 15.0f},
      {LoopType::Incremental, 3, 35, 30.0f},  {LoopType::Yoyo, -1, 1003, 3.0f},  {LoopType::Restart, -1, 1004, 4.0f},
      {LoopType::Incremental, -1, 52, 52.0f},
  };
  for (const auto& c : cases) {
    Fixture f;
    float value = 0;
    auto t = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f)
                 .SetEase(Ease::Linear)
                 .SetLoops(c.loops, c.type);
    // In the Yoyo case of 13 frames the second loop has run back 0.3 s, so 10 - 3 = 7. Incremental
    // starts each loop where the last one ended: 52 frames are five loops of 10 plus 2. After 1003
    // frames the endless Yoyo has finished 100 loops and runs forwards again, at 3.
    f.world.Step(c.frames);
    EXPECT_NEAR(value, c.expected, 1e-3f)
        << "type " << static_cast<int>(c.type) << " loops " << c.loops << " frames " << c.frames;
    // A loop takes 10 frames, so a finite tween must be over once loops * 10 frames have passed;
    // an endless one stays active.
    EXPECT_EQ(t.IsActive(), c.loops < 0 || c.frames < c.loops * 10) << "frames " << c.frames;
  }
}

TEST(Tween, GameTimeTweenStandsStillAtTimeScaleZeroAndARealTimeOneGoesOn) {
  Fixture f;
  float game = 0, real = 0;
  Tweens::To([&] { return game; }, [&](float v) { game = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
  Tweens::To([&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f).SetEase(Ease::Linear).SetRealTime();
  f.world.Step(2);
  Time::SetTimeScale(0.0f);
  f.world.Step(5);
  // The game-time tween kept the 0.2 from the first two frames, while the real-time one counted
  // all seven.
  EXPECT_NEAR(game, 0.2f, 1e-5f);
  EXPECT_NEAR(real, 0.7f, 1e-5f);
  Time::SetTimeScale(0.5f);
  f.world.Step(2);
  // Two frames at half speed add 0.1.
  EXPECT_NEAR(game, 0.3f, 1e-5f);
}

TEST(Tween, KillVersusCompleteCallbacks) {
  struct Case {
    const char* name;
    int action;  // 0 Kill(), 1 Kill(true), 2 Complete(), 3 run to the end
    float value;
    int completions;
  };
  for (const Case& c : {Case{"kill", 0, 3.0f, 0}, Case{"kill completing", 1, 10.0f, 1}, Case{"complete", 2, 10.0f, 1},
                        Case{"natural end", 3, 10.0f, 1}}) {
    SCOPED_TRACE(c.name);
    Fixture f;
    float value = 0;
    int completions = 0;
    auto t = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f)
                 .SetEase(Ease::Linear)
                 .OnComplete([&] { ++completions; });
    // Three frames bring the value to 3, which is where a plain kill leaves it.
    f.world.Step(3);
    if (c.action == 0) t.Kill();
    if (c.action == 1) t.Kill(true);
    if (c.action == 2) t.Complete();
    // Read before the next step: all three actions end the tween at once, not in the following
    // frame.
    EXPECT_EQ(t.IsActive(), c.action == 3);
    f.world.Step(10);
    EXPECT_NEAR(value, c.value, 1e-5f);
    EXPECT_EQ(completions, c.completions);
    // The handle is weak and safe once the tween is gone.
    t.Kill(true);
    // Settings on a finished tween must be ignored. If this callback were attached and called, the
    // count would jump by 100.
    t.SetDelay(1).SetEase(Ease::InBack).OnComplete([&] { completions += 100; });
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_EQ(completions, c.completions);
  }
}

TEST(Tween, CompletingAnEndlessTweenEndsItsCurrentLoop) {
  Fixture f;
  float value = 0;
  auto t = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f)
               .SetEase(Ease::Linear)
               .SetLoops(-1, LoopType::Yoyo);
  f.world.Step(13);
  // An endless tween has no final loop to jump to, so completing it goes to the end of the loop it
  // is in.
  t.Complete();
  EXPECT_EQ(value, 0.0f);  // the second loop runs backwards
  EXPECT_FALSE(t.IsActive());
}

TEST(Tween, PauseAndPlay) {
  Fixture f;
  float value = 0;
  auto t = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
  f.world.Step(2);
  t.Pause();
  f.world.Step(5);
  // A paused tween is still active; it has merely stopped playing.
  EXPECT_TRUE(t.IsActive());
  EXPECT_FALSE(t.IsPlaying());
  EXPECT_NEAR(value, 0.2f, 1e-5f);
  t.Play();
  f.world.Step(1);
  // The five paused frames are not caught up: one frame after Play adds just 0.1.
  EXPECT_NEAR(value, 0.3f, 1e-5f);
}

TEST(Tween, DestroyedTargetKillsItsTweensWithoutCompleting) {
  Fixture f;
  auto& other = f.world->CreateGameObject("owner");
  float value = 0;
  int completions = 0;
  auto own = Tweens::Scale(f.transform, 3.0f, 1.0f).OnComplete([&] { ++completions; });
  // Tweens::To knows nothing but its two functions, so SetTarget ties it to an owner. The Scale
  // tween above is tied to its transform without that call.
  auto owned =
      Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).SetTarget(other).OnComplete([&] {
        ++completions;
      });
  f.world.Step(2);
  f.world->Destroy(f.object);
  f.world->DestroyImmediate(other);
  // DestroyImmediate must end the tween without waiting for a frame. The tween of the object
  // passed to Destroy is checked after further steps.
  EXPECT_FALSE(owned.IsActive());
  // Runs past the 1 s both tweens would have taken, so a wrong completion would show up.
  f.world.Step(12);
  EXPECT_FALSE(own.IsActive());
  EXPECT_FALSE(owned.IsActive());
  EXPECT_EQ(completions, 0);
  own.Complete();  // safe, and does not touch the destroyed transform
  EXPECT_EQ(completions, 0);
  // The system must have let go of both tweens, not just marked them as ended.
  EXPECT_EQ(f.world->GetSystem<TweenSystem>().ActiveCount(), 0);
}

TEST(Tween, KillAndCompleteEveryTweenOfATarget) {
  Fixture f;
  auto& other = f.world->CreateGameObject("other");
  int completions = 0;
  Tweens::LocalMoveX(f.transform, 4.0f, 1.0f).OnComplete([&] { ++completions; });
  Tweens::Scale(f.transform, 2.0f, 1.0f).OnComplete([&] { ++completions; });
  auto untouched = Tweens::LocalMoveX(other.transform(), 1.0f, 1.0f);
  f.world.Step(1);
  EXPECT_TRUE(Tweens::IsTweening(f.transform));
  // The result is the number of tweens completed: the move and the scale, but not the one on the
  // other object.
  EXPECT_EQ(Tweens::Complete(f.transform), 2);
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(f.transform.LocalPosition().x, 4.0f);
  EXPECT_EQ(f.transform.LocalScale(), Vector3(2.0f));
  EXPECT_FALSE(Tweens::IsTweening(f.transform));
  EXPECT_TRUE(untouched.IsActive());
  Tweens::LocalMoveX(f.transform, 8.0f, 1.0f).OnComplete([&] { ++completions; });
  // Kill also returns its count but calls no completion callback, so the total below stays at 2.
  EXPECT_EQ(Tweens::Kill(f.transform), 1);
  EXPECT_EQ(completions, 2);
}

TEST(Tween, ThrowingCallbackIsLoggedAndTheTweenGoesOn) {
  ::Test::LogCapture log;
  Fixture f;
  float value = 0;
  bool completed = false;
  Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.3f)
      .OnUpdate([] { throw std::runtime_error("update failed"); })
      .OnComplete([&] { completed = true; });
  f.world.Step(4);
  EXPECT_TRUE(completed);
  EXPECT_EQ(value, 1.0f);
  // A tween of 0.3 s updates in three frames and throws in each. The fourth frame adds nothing
  // because the tween has ended.
  EXPECT_EQ(log.Count(LogType::Exception), 3);
}

TEST(Tween, RoutineWaitsForTheEndOfATween) {
  Fixture f;
  // An empty component, needed because a routine is started on one.
  struct Host : Component {};
  auto& host = f.object.AddComponent<Host>();
  std::vector<std::uint64_t> marks;
  // The pointers are passed as parameters because a coroutine keeps its parameters in its own
  // frame, whereas lambda captures stay in the closure object and can be gone when it resumes.
  auto co = [](Transform* t, std::vector<std::uint64_t>* out) -> Routine {
    out->push_back(Time::FrameCount());
    co_await Tweens::Scale(*t, 2.0f, 0.5f);
    out->push_back(Time::FrameCount());
    Tween ended = Tweens::Scale(*t, 1.0f, 0.1f);
    ended.Complete();
    co_await ended;  // already over: goes on at once
    out->push_back(Time::FrameCount());
  };
  // The routine runs up to its first wait inside this call, which gives the mark 0.
  host.StartRoutine(co(&f.transform, &marks));
  f.world.Step(8);
  // Made in frame 0, it ends in the Tweens phase of frame 5; the routine goes on in frame 6.
  EXPECT_EQ(marks, (std::vector<std::uint64_t>{0, 6, 6}));
}

TEST(Tween, LocalRotateShortWayOrBeyond360) {
  Fixture f;
  auto& spinner = f.world->CreateGameObject("spinner");
  f.transform.SetLocalEulerAngles(Vector3(0, 350, 0));
  // The short way from 350 to 10 is 20 degrees forward, so half time is at 360, read back as 0.
  Tweens::LocalRotate(f.transform, Vector3(0, 10, 0), 1.0f).SetEase(Ease::Linear);
  // Turning by -360 ends in the orientation it began with, so a shortest-way rotation would not
  // move at all. This mode counts the full angle.
  Tweens::LocalRotate(spinner.transform(), Vector3(0, 0, -360), 1.0f, RotateMode::FastBeyond360)
      .SetRelative()
      .SetEase(Ease::Linear);
  f.world.Step(5);
  EXPECT_NEAR(f.transform.LocalEulerAngles().y, 0.0f, 0.01f);  // through 0, not through 180
  EXPECT_NEAR(spinner.transform().LocalEulerAngles().z, 180.0f, 0.01f);
  f.world.Step(2);
  // 0.7 of -360 is -252, which reads back as 108.
  EXPECT_NEAR(spinner.transform().LocalEulerAngles().z, 108.0f, 0.01f);
  f.world.Step(3);
  EXPECT_NEAR(f.transform.LocalEulerAngles().y, 10.0f, 0.01f);
}

TEST(Tween, TwoPointLocalPathGoesUpAndBack) {
  Fixture f;
  f.transform.SetLocalPosition(Vector3(1, 0, 0));
  // The path begins at the current position, which is not in the list. Both legs are 0.1 long, so
  // each takes one of the two seconds and the top is reached after ten frames.
  Tweens::LocalPath(f.transform, {Vector3(1, 0.1f, 0), Vector3(1, 0, 0)}, 2.0f).SetEase(Ease::Linear);
  f.world.Step(5);
  EXPECT_NEAR(f.transform.LocalPosition().y, 0.05f, 1e-5f);
  f.world.Step(5);
  EXPECT_NEAR(f.transform.LocalPosition().y, 0.1f, 1e-5f);
  f.world.Step(5);
  EXPECT_NEAR(f.transform.LocalPosition().y, 0.05f, 1e-5f);
  f.world.Step(5);
  EXPECT_EQ(f.transform.LocalPosition(), Vector3(1, 0, 0));
}

TEST(Tween, ToAlphaKeepsTheColour) {
  Fixture f;
  Color colour(0.2f, 0.4f, 0.6f, 1.0f);
  Tweens::ToAlpha([&] { return colour; }, [&](const Color& c) { colour = c; }, 0.0f, 0.5f).SetEase(Ease::Linear);
  f.world.Step(2);
  EXPECT_NEAR(colour.a, 0.6f, 1e-5f);
  // Changed while the tween runs, to show that it writes alpha into the current colour and not
  // into a copy taken at the start.
  colour.r = 0.9f;
  f.world.Step(3);
  EXPECT_EQ(colour, Color(0.9f, 0.4f, 0.6f, 0.0f));
}

TEST(Tween, IntegerTweenRoundsToNearest) {
  Fixture f;
  int coins = 0;
  std::vector<int> shown;
  // OnUpdate runs after the setter, so it sees the value of the same frame.
  Tweens::To([&] { return coins; }, [&](int v) { coins = v; }, 10, 1.0f).SetEase(Ease::Linear).OnUpdate([&] {
    shown.push_back(coins);
  });
  f.world.Step(10);
  // One coin per frame. Cutting off the fraction could repeat a number whenever the interpolated
  // value falls just below a whole one.
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST(Shake, FadesOutToTheRestPosition) {
  Fixture f;
  const Vector3 rest(2, 3, 4);
  f.transform.SetLocalPosition(rest);
  Tweens::ShakePosition(f.transform, 1.0f, 0.5f, 10, 90.0f, false, true);
  std::vector<float> distance;
  // Twenty frames are twice the shake's duration, so the final check also covers the time after it
  // has ended.
  for (int i = 0; i < 20; ++i) {
    f.world.Step();
    distance.push_back(glm::length(f.transform.LocalPosition() - rest));
  }
  float early = 0, late = 0;
  for (int i = 0; i < 4; ++i) early = std::max(early, distance[static_cast<size_t>(i)]);
  // Frames seven to nine, shortly before the end. The tenth is left out because the shake is over
  // by then and the distance would say nothing about fading.
  for (int i = 6; i < 9; ++i) late = std::max(late, distance[static_cast<size_t>(i)]);
  EXPECT_GT(early, 0.25f);
  // The strength of 0.5 is the upper limit for the offset.
  EXPECT_LE(early, 0.5f + 1e-5f);
  EXPECT_LT(late, early);
  EXPECT_EQ(f.transform.LocalPosition(), rest);
}

TEST(Shake, SnappingKeepsWholeUnitsAndCompletingReturnsToRest) {
  Fixture f;
  f.transform.SetLocalPosition(Vector3(0, 0, 0));
  auto shake = Tweens::ShakePosition(f.transform, 2.0f, Vector3(3, 3, 0), 5, 90.0f, true, false);
  bool moved = false;
  // 0.7 s of a 2 s shake, so it is still running when Complete is called below.
  for (int i = 0; i < 7; ++i) {
    f.world.Step();
    const Vector3 p = f.transform.LocalPosition();
    // Rounding changes nothing when every coordinate is already whole.
    EXPECT_EQ(p, glm::round(p));
    EXPECT_EQ(p.z, 0.0f);
    // Without this, a shake that never moved would pass all the checks in the loop.
    moved = moved || p != Vector3(0.0f);
  }
  EXPECT_TRUE(moved);
  shake.Complete();
  EXPECT_EQ(f.transform.LocalPosition(), Vector3(0.0f));
}

TEST(Punch, SwingsAroundTheRestScaleAndSettles) {
  struct Case {
    float elasticity;
    bool goesBelowRest;
  };
  // Full elasticity swings past the rest scale to the other side; with none the scale moves
  // between rest and punch and never drops below 1.
  for (const Case c : {Case{1.0f, true}, Case{0.0f, false}}) {
    // Frames of 0.01 s give 50 samples of the 0.5 s punch; the default frame would give five and
    // could miss the peaks.
    Fixture f(0.01);
    Tweens::PunchScale(f.transform, Vector3(0.2f), 0.5f, 20, c.elasticity);
    // Both start at the rest scale, so lowest stays at 1 unless the scale really drops below it.
    float highest = 1, lowest = 1;
    for (int i = 0; i < 50; ++i) {
      f.world.Step();
      highest = std::max(highest, f.transform.LocalScale().x);
      lowest = std::min(lowest, f.transform.LocalScale().x);
    }
    // One spare frame, in case fifty steps of 0.01 add up to slightly less than 0.5 s.
    f.world.Step();
    EXPECT_GT(highest, 1.05f);
    EXPECT_LE(highest, 1.2f + 1e-5f);
    EXPECT_EQ(lowest < 1.0f - 1e-4f, c.goesBelowRest) << "elasticity " << c.elasticity;
    EXPECT_EQ(f.transform.LocalScale(), Vector3(1.0f));
  }
}
