// Two headless runs with the same seed and the same scripted input are the same run.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "tests/support/TestWorld.h"

namespace {

// A little simulation driven by random draws, routines, time and taps.
class Wanderer : public Engine::Component {
 public:
  void Start() override { StartRoutine(Jitter()); }
  void Update() override {
    if (Engine::Input::GetMouseButtonDown(0)) {
      velocity.y += 5.0f;
      // Each Wanderer that sees the press flips the scale, so two of them cancel out: 1 to 0.5 and
      // back. The outcome hangs on how many are alive.
      Engine::Time::SetTimeScale(Engine::Time::TimeScale() == 1.0f ? 0.5f : 1.0f);
    }
    transform().Translate(velocity * Engine::Time::DeltaTime(), true);
  }
  void FixedUpdate() override { velocity.y -= 9.81f * Engine::Time::FixedDeltaTime(); }
  Engine::Routine Jitter() {
    for (;;) {
      // Wait, speed and spawn chance are drawn in a fixed order from the generator that spawned
      // Wanderers use too, so a change in the order routines resume shifts the numbers each one
      // gets.
      co_await Engine::WaitSeconds{Engine::Random::Range(0.05f, 0.3f)};
      velocity.x = Engine::Random::Range(-3.0f, 3.0f);
      if (Engine::Random::Range(0, 10) == 0) world().CreateGameObject("spawn").AddComponent<Wanderer>();
    }
  }
  Engine::Vector3 velocity{0, 0, 0};
};

std::uint64_t ScriptedRun(std::uint64_t seed) {
  ::Test::TestWorld w(1.0 / 60.0, seed);
  w->CreateGameObject("first").AddComponent<Wanderer>();
  for (int frame = 0; frame < 600; ++frame) {
    // Presses at frames 10, 107, 204 and so on, each released ten frames later, except the one at
    // 592, as the run ends at 600.
    if (frame % 97 == 10) Engine::Input::FeedPointerDown({100.0f + frame, 200.0f});
    if (frame % 97 == 20) Engine::Input::FeedPointerUp({100.0f + frame, 200.0f});
    w.Step();
  }
  std::uint64_t hash = 1469598103934665603ULL;
  // Multiplying after each XOR makes the order of the values count; overflow wraps, as unsigned
  // arithmetic does.
  auto mix = [&hash](std::uint64_t v) { hash = (hash ^ v) * 1099511628211ULL; };
  for (auto* o : w->RootObjects()) {
    const Engine::Vector3 p = o->transform().Position();
    // Truncated to thousandths: -1.2345 becomes -1234. The step through a signed integer is needed
    // because converting a negative float straight to unsigned is undefined.
    mix(static_cast<std::uint64_t>(static_cast<std::int64_t>(p.x * 1000)));
    mix(static_cast<std::uint64_t>(static_cast<std::int64_t>(p.y * 1000)));
  }
  mix(static_cast<std::uint64_t>(w->ObjectCount()));
  mix(w->GetTime().fixedStepCount);
  return hash;
}

TEST(Determinism, SameSeedAndInputsGiveTheSameRun) {
  EXPECT_EQ(ScriptedRun(42), ScriptedRun(42));
  EXPECT_NE(ScriptedRun(42), ScriptedRun(43)) << "the seed must matter, or the hash sees nothing";
}

TEST(Random, RangesHonourTheirBounds) {
  Engine::Random::InitState(7);
  bool sawLow = false;
  for (int i = 0; i < 20000; ++i) {
    const int v = Engine::Random::Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    // Bounds alone would pass for a generator stuck on 2; the low end must turn up as well.
    sawLow |= v == 0;
    const float f = Engine::Random::Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawLow);
  EXPECT_EQ(Engine::Random::Range(5, 5), 5) << "an empty range gives its lower end";
}

}  // namespace
