#pragma once
// A headless world on a simulated clock (1/60 s a frame unless told otherwise), with input
// cleared and the random generator seeded, for tests of anything that lives in a world.
#include <memory>

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/platform/Layers.h"
#include "engine/platform/Random.h"
#include "engine/resources/LayerSettings.h"

// Inside TEST bodies write ::Test::TestWorld (plain Test:: names the gtest base class there).
namespace Test {

class TestWorld {
 public:
  explicit TestWorld(double frameSeconds = 1.0 / 60.0, std::uint64_t seed = 1) {
    Engine::Input::Reset();
    Engine::Layers::Reset();
    Engine::LayerSettings::Load();
    Engine::Random::InitState(seed);
    auto clock = std::make_unique<Engine::SimulatedClock>(frameSeconds);
    sim = clock.get();
    world = std::make_unique<Engine::World>(std::move(clock));
  }
  Engine::World& operator*() { return *world; }
  Engine::World* operator->() { return world.get(); }
  /// Advances the clock by one step and runs a frame, n times.
  void Step(int frames = 1) { world->Step(frames); }
  /// Runs frames until `seconds` of simulated real time have passed.
  void StepSeconds(double seconds) {
    const int frames = static_cast<int>(seconds / sim->Step() + 0.5);
    Step(frames);
  }
  Engine::SimulatedClock& Clock() { return *sim; }

 private:
  Engine::SimulatedClock* sim;
  std::unique_ptr<Engine::World> world;
};

}  // namespace Test
