// The cost of interpolated drawn poses: whole frames (60 a second, physics 50 a second) of 200
// bodies flying freely, interpolating or not.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

namespace {

using namespace Engine;

void Flyers(benchmark::State& state) {
  const bool interpolate = state.range(0) != 0;
  World world(std::make_unique<SimulatedClock>(1.0 / 60.0));
  for (int i = 0; i < 200; ++i) {
    GameObject& o = world.CreateGameObject("Flyer" + std::to_string(i));
    o.transform().SetPosition(Vector3(2.0f * static_cast<float>(i % 20), 0, 2.0f * static_cast<float>(i / 20)));
    o.AddComponent<BoxCollider>();
    auto& body = o.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetInterpolation(interpolate);
    body.SetVelocity(Vector3(0, 1, 0));
  }
  world.Step(10);
  for (auto _ : state) world.Step(1);
  state.counters["bodies"] = 200;
}
BENCHMARK(Flyers)->ArgName("interpolate")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
