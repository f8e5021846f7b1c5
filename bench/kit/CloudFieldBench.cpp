// The decorative clouds' cost per frame: a world of the game's camera and the cloud field of
// the project's settings, one whole frame each iteration (the field places its layers, the
// renderer culls, sorts and submits them). Through the null back end the figure is the
// engine's own CPU time; through the OpenGL ES back end on an offscreen context it adds the
// driver's submission (no wait for the pixels). Budget (null back end): 0.1 ms of CPU and a
// handful of draws.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/Budget.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenGlContext.h"
#include "engine/render/RenderSystem.h"
#include "kit/clouds/CloudField.h"
#include "kit/clouds/CloudSettings.h"

namespace {

constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;

std::unique_ptr<Engine::World> CloudWorld(bool clouds = true) {
  auto world = std::make_unique<Engine::World>(std::make_unique<Engine::SimulatedClock>(1.0 / 60.0));
  Engine::GameObject& eye = world->CreateGameObject("Main Camera");
  eye.transform().SetPosition({32, 12, 6});
  eye.transform().SetEulerAngles({14, -90, 0});
  auto& camera = eye.AddComponent<Engine::Camera>();
  camera.SetFarClipPlane(600);
  if (!clouds) return world;
  auto& field = world->CreateGameObject("Clouds").AddComponent<Tavrel::Clouds::CloudField>();
  field.view = &eye.transform();
  field.Apply(Tavrel::Clouds::CloudSettings::Load());
  return world;
}

// The camera flies along the course (+z) as in play, so the layers move every frame.
void Frames(benchmark::State& state, Engine::World& world) {
  Engine::Transform& eye = world.RootObjects().front()->transform();
  for (auto _ : state) {
    eye.SetPosition(eye.Position() + Engine::Vector3(0, 0, 0.2f));
    world.Step(1);
  }
  state.counters["draws"] = world.GetSystem<Engine::RenderSystem>().LastFrame().draws;
}

void BM_Clouds_Frame_NullBackend(benchmark::State& state) {
  Engine::Screen::SetSize(WIDTH, HEIGHT);
  auto world = CloudWorld();
  // The camera pass as a window has it, counted (a headless run skips it).
  world->GetSystem<Engine::RenderSystem>().SetCountWithoutDrawing(true);
  world->Step(1);
  Frames(state, *world);
  Bench::CpuBudget(state, 100);
  Bench::AtMost(state, "draws", 5);
}
BENCHMARK(BM_Clouds_Frame_NullBackend)->Unit(benchmark::kMicrosecond);

// The same frames without the clouds: what the clouds add is the difference.
void BM_Clouds_EmptySky_NullBackend(benchmark::State& state) {
  Engine::Screen::SetSize(WIDTH, HEIGHT);
  auto world = CloudWorld(false);
  world->GetSystem<Engine::RenderSystem>().SetCountWithoutDrawing(true);
  world->Step(1);
  Frames(state, *world);
}
BENCHMARK(BM_Clouds_EmptySky_NullBackend)->Unit(benchmark::kMicrosecond);

void GlFrames(benchmark::State& state, bool clouds) {
  std::string why;
  auto context = Engine::OffscreenGlContext::Create(WIDTH, HEIGHT, &why);
  if (!context) {
    state.SkipWithError(("no OpenGL ES context: " + why).c_str());
    return;
  }
  Engine::Screen::SetSize(WIDTH, HEIGHT);
  Engine::Screen::SetGraphicsContext(true);
  {
    auto world = CloudWorld(clouds);
    world->Step(1);  // uploads the meshes, compiles the shaders
    Engine::OffscreenGlContext::Finish();
    Frames(state, *world);
    state.SetLabel(context->Renderer());
  }
  Engine::Screen::SetGraphicsContext(false);
}

// Through the driver (Mesa's llvmpipe where there is no GPU, so its figure holds the software
// rasteriser's own work): reported beside the frame without clouds, not held to the budget.
void BM_Clouds_Frame_GlesSubmit(benchmark::State& state) { GlFrames(state, true); }
BENCHMARK(BM_Clouds_Frame_GlesSubmit)->Unit(benchmark::kMicrosecond);
void BM_Clouds_EmptySky_GlesSubmit(benchmark::State& state) { GlFrames(state, false); }
BENCHMARK(BM_Clouds_EmptySky_GlesSubmit)->Unit(benchmark::kMicrosecond);

}  // namespace
