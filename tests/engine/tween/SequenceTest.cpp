/*
 * Checks how a sequence lays its children out on one timeline and plays them as a single tween.
 * Children are appended one after another or joined to the start of the previous one, and the
 * world's steps then move the whole timeline. The tests read the tweened values partway and
 * compare a log of completion times, which shows order and timing together. Looping, killing and
 * completing act on the sequence and reach its children through it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "tests/support/TestWorld.h"

using namespace Engine;

namespace {

// One world of 0.1 s frames with three values to tween and a log of what finished when. The tweens
// and callbacks hold references into this object, so it must not be moved.
struct Timeline {
  ::Test::TestWorld world{0.1};
  float a = 0, b = 0, c = 0;
  std::vector<std::string> events;

  Tween Value(float& v, float end, float duration, const char* name) {
    return Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, end, duration)
        .SetEase(Ease::Linear)
        .OnComplete([this, name] { Mark(name); });
  }
  void Mark(const std::string& what) {
    // Logs the time in tenths of a second; adding 0.5 before the cast rounds, so 1.5 s is written
    // as 15 even if the sum falls slightly short.
    events.push_back(what + "@" + std::to_string(static_cast<int>(world->GetTime().gameTime * 10 + 0.5)));
  }
};

}  // namespace

TEST(Sequence, AppendJoinIntervalAndCallbackLayOutTheTimeline) {
  Timeline t;
  auto s = Tweens::NewSequence()
               .Append(t.Value(t.a, 1.0f, 1.0f, "a"))
               .Join(t.Value(t.b, 1.0f, 0.5f, "b"))
               .AppendInterval(0.5f)
               .AppendCallback([&] { t.Mark("callback"); })
               .Append(t.Value(t.c, 1.0f, 1.0f, "c"));
  s.OnComplete([&] { t.Mark("sequence"); });
  // 1.0 for a, 0.5 for the interval and 1.0 for c. The joined b fits inside a, and the callback
  // takes no time.
  EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
  t.world.Step(3);
  EXPECT_NEAR(t.a, 0.3f, 1e-5f);
  EXPECT_NEAR(t.b, 0.6f, 1e-5f);  // joined: started with a
  EXPECT_EQ(t.c, 0.0f);
  t.world.Step(13);
  EXPECT_NEAR(t.c, 0.1f, 1e-5f);  // appended after the interval: started at 1.5
  t.world.Step(10);
  EXPECT_EQ(t.events, (std::vector<std::string>{"b@5", "a@10", "callback@15", "c@25", "sequence@25"}));
  EXPECT_EQ(t.c, 1.0f);
  EXPECT_FALSE(s.IsActive());
}

TEST(Sequence, ChildrenAppliedInOrderOnOneTarget) {
  ::Test::TestWorld world(0.05);
  auto& o = world->CreateGameObject("root");
  auto s = Tweens::NewSequence()
               .Append(Tweens::Scale(o.transform(), 1.5f, 0.1f))
               .Append(Tweens::Scale(o.transform(), 1.2f, 0.1f).SetEase(Ease::InCubic));
  world.Step(2);
  EXPECT_NEAR(o.transform().LocalScale().x, 1.5f, 1e-5f);
  world.Step(1);
  // The second child reads its start when its turn comes, so it runs from 1.5 and not from the
  // scale at build time. Halfway, InCubic gives 0.125 of the way to 1.2.
  EXPECT_NEAR(o.transform().LocalScale().x, 1.5f - 0.3f * 0.125f, 1e-4f);
  world.Step(2);
  EXPECT_EQ(o.transform().LocalScale(), Vector3(1.2f));
}

TEST(Sequence, LoopsRestartRepeatCallbacksAndRewind) {
  Timeline t;
  int calls = 0;
  auto s = Tweens::NewSequence()
               .AppendCallback([&] { ++calls; })
               .Append(t.Value(t.a, 1.0f, 0.5f, "a"))
               .AppendInterval(0.5f)
               .SetLoops(3);
  t.world.Step(12);  // 1.2 s: second loop, 0.2 s in
  EXPECT_EQ(calls, 2);
  // One loop lasts 1 s, so 1.2 s is 0.2 s into the second. The value was rewound to 0 and is at
  // 0.2 / 0.5 = 0.4.
  EXPECT_NEAR(t.a, 0.4f, 1e-5f);
  t.world.Step(20);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(t.a, 1.0f);
  EXPECT_EQ(t.events.size(), 3u);
  EXPECT_FALSE(s.IsActive());
}

TEST(Sequence, YoyoPlaysTheTimelineBackwards) {
  Timeline t;
  Tweens::NewSequence()
      .Append(t.Value(t.a, 1.0f, 0.5f, "a"))
      .Append(t.Value(t.b, 1.0f, 0.5f, "b"))
      .SetLoops(2, LoopType::Yoyo);
  // The playhead is at 1.0 - 0.3 = 0.7 s of the timeline. b covers 0.5 to 1.0, so it stands at
  // 0.4, while a has not begun to rewind.
  t.world.Step(13);  // 0.3 s into the backward loop: b is rewinding
  EXPECT_NEAR(t.b, 0.4f, 1e-5f);
  EXPECT_EQ(t.a, 1.0f);
  t.world.Step(7);
  EXPECT_EQ(t.a, 0.0f);
  EXPECT_EQ(t.b, 0.0f);
}

TEST(Sequence, KillStopsEveryChildAndCompleteFinishesThem) {
  for (bool complete : {false, true}) {
    Timeline t;
    int calls = 0;
    auto s = Tweens::NewSequence()
                 .Append(t.Value(t.a, 1.0f, 1.0f, "a"))
                 .AppendCallback([&] { ++calls; })
                 .Append(t.Value(t.b, 1.0f, 1.0f, "b"));
    t.world.Step(5);
    // A plain kill freezes a at 0.5 and runs no callbacks. A completing kill plays out the rest,
    // including the callback in the middle and the child that had not started.
    s.Kill(complete);
    t.world.Step(30);
    EXPECT_EQ(t.a, complete ? 1.0f : 0.5f);
    EXPECT_EQ(t.b, complete ? 1.0f : 0.0f);
    EXPECT_EQ(calls, complete ? 1 : 0);
    EXPECT_EQ(t.events.size(), complete ? 2u : 0u);
  }
}

TEST(Sequence, NestedSequencesAndDelayedChildren) {
  Timeline t;
  auto inner = Tweens::NewSequence().AppendInterval(0.5f).Append(t.Value(t.b, 1.0f, 0.5f, "b"));
  auto outer = Tweens::NewSequence()
                   .Append(t.Value(t.a, 1.0f, 0.5f, "a").SetDelay(0.5f))
                   .Join(inner)
                   .Append(t.Value(t.c, 1.0f, 0.5f, "c"));
  // A child's delay counts towards its length: a takes 0.5 + 0.5 s, as long as the inner sequence
  // beside it, so c starts at 1.0 and ends at 1.5.
  EXPECT_FLOAT_EQ(outer.Duration(), 1.5f);
  t.world.Step(12);
  EXPECT_EQ(t.events, (std::vector<std::string>{"a@10", "b@10"}));
  EXPECT_NEAR(t.c, 0.4f, 1e-5f);
}

TEST(Sequence, ChildWithADestroyedTargetIsSkipped) {
  ::Test::TestWorld world(0.1);
  auto& doomed = world->CreateGameObject("doomed");
  float value = 0;
  bool done = false;
  auto s = Tweens::NewSequence()
               .Append(Tweens::LocalMoveX(doomed.transform(), 5.0f, 0.5f))
               .Append(Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f))
               .OnComplete([&] { done = true; });
  world.Step(2);
  // The first child is at 0.2 of its 0.5 s. Losing its target must end neither the sequence nor
  // the child after it.
  world->DestroyImmediate(doomed);
  world.Step(10);
  EXPECT_TRUE(done);
  EXPECT_EQ(value, 1.0f);
}
