// Effects are simulated once a frame, each in the order it was enabled; one that an earlier
// effect destroys or disables in that frame is not simulated any more.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "tests/support/TestWorld.h"

namespace {

// An effect that logs its name when simulated and can do something to another effect then.
class Effect final : public Engine::Renderer {
 public:
  Effect() { SetSimulated(true); }
  Engine::Bounds WorldBounds() const override { return {}; }
  std::vector<std::string>* log = nullptr;
  Engine::GameObject* destroyNow = nullptr;
  Effect* disable = nullptr;

 protected:
  void CollectDraws(const Engine::Camera&, std::vector<Engine::DrawCall>&) override {}
  void Simulate(float) override {
    log->push_back(gameObject().Name());
    if (destroyNow) world().DestroyImmediate(*std::exchange(destroyNow, nullptr));
    if (disable) std::exchange(disable, nullptr)->SetEnabled(false);
  }
};

TEST(EffectSimulationTest, AnEffectGoneEarlierInTheFrameIsNotSimulated) {
  ::Test::TestWorld world;
  std::vector<std::string> log;
  auto make = [&](const char* name) -> Effect& {
    Effect& e = world->CreateGameObject(name).AddComponent<Effect>();
    e.log = &log;
    return e;
  };
  Effect& first = make("first");
  make("second");
  Effect& third = make("third");
  Effect& fourth = make("fourth");
  world.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "third", "fourth"}));

  log.clear();
  first.destroyNow = &third.gameObject();
  first.disable = &fourth;
  world.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));

  log.clear();
  world.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
