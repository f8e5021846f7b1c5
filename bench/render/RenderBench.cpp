// Renderer benchmarks: a frame of 500 mesh renderers (mixed primitives) at 540 x 960 through
// the null back end (the engine's CPU cost of building and submitting a frame) and through
// the OpenGL ES back end on an offscreen context (CPU submission, and the whole frame with
// glFinish under Mesa's software rasteriser when there is no GPU); 1,000 live particles.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenGlContext.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"

using namespace Engine;

namespace {

constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;

// 500 renderers of the six primitives on a 10 x 50 grid along the road ahead of the camera,
// with a few shared materials (some blended), a light and fog.
void BuildScene(World& world) {
  const PrimitiveType kinds[] = {PrimitiveType::Cube,    PrimitiveType::Sphere, PrimitiveType::Cylinder,
                                 PrimitiveType::Capsule, PrimitiveType::Plane,  PrimitiveType::Quad};
  std::shared_ptr<Material> materials[8];
  for (int i = 0; i < 8; ++i) {
    materials[i] = std::make_shared<Material>("M", Color(0.2f + 0.1f * i, 0.5f, 0.9f - 0.1f * i, 1));
    if (i == 7) materials[i]->SetMode(RenderMode::Transparent);
  }
  for (int i = 0; i < 500; ++i) {
    GameObject& go = world.CreateGameObject("R");
    go.transform().SetPosition({static_cast<float>(i % 10) - 4.5f, 0.5f, 3.0f + static_cast<float>(i / 10) * 1.5f});
    go.transform().SetLocalScale(Vector3(kinds[i % 6] == PrimitiveType::Plane ? 0.08f : 0.8f));
    go.AddComponent<MeshRenderer>(kinds[i % 6], materials[i % 8]);
  }
  world.CreateGameObject("Sun").AddComponent<Light>().transform().SetEulerAngles({50, -30, 0});
  GameObject& cam = world.CreateGameObject("Camera");
  cam.transform().SetPosition({0, 6, -6});
  cam.transform().LookAt({0, 0, 20});
  cam.AddComponent<Camera>().SetFarClipPlane(200);
  RenderSettings& s = world.GetSystem<RenderSystem>().Settings();
  s.fog = true;
  s.fogStart = 20;
  s.fogEnd = 80;
}

void BM_Frame500_NullBackend(benchmark::State& state) {
  Screen::SetSize(WIDTH, HEIGHT);
  World world;
  BuildScene(world);
  RenderSystem& render = world.GetSystem<RenderSystem>();
  // The camera passes as a test that counts draws has them (a headless run skips them).
  render.SetCountWithoutDrawing(true);
  render.Render();
  for (auto _ : state) render.Render();
  state.counters["draws"] = render.LastFrame().draws;
}
BENCHMARK(BM_Frame500_NullBackend)->Unit(benchmark::kMicrosecond);

void GlFrame(benchmark::State& state, bool finish) {
  std::string why;
  auto context = OffscreenGlContext::Create(WIDTH, HEIGHT, &why);
  if (!context) {
    state.SkipWithError(("no OpenGL ES context: " + why).c_str());
    return;
  }
  {
    World world;
    BuildScene(world);
    RenderSystem& render = world.GetSystem<RenderSystem>();
    render.Render();  // uploads meshes, compiles shaders
    OffscreenGlContext::Finish();
    for (auto _ : state) {
      render.Render();
      if (finish) OffscreenGlContext::Finish();
    }
    state.counters["draws"] = render.LastFrame().draws;
    state.SetLabel(context->Renderer());
  }
}

// CPU time of building and submitting a frame to the GL driver (no wait for the pixels).
void BM_Frame500_GlesSubmit(benchmark::State& state) { GlFrame(state, false); }
BENCHMARK(BM_Frame500_GlesSubmit)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The whole frame, pixels included (glFinish), on whatever the context runs on.
void BM_Frame500_GlesFinished(benchmark::State& state) { GlFrame(state, true); }
BENCHMARK(BM_Frame500_GlesFinished)->Unit(benchmark::kMillisecond)->UseRealTime();

// 1,000 live particles simulated per frame (lifetimes long enough that none die), headless.
void BM_Particles1000_Simulate(benchmark::State& state) {
  World world;
  ParticleSettings s;
  s.playOnAwake = false;
  s.startLifetime = 1e6f;
  s.startSpeed = FloatRange(1, 3);
  s.gravityModifier = 0.2f;
  s.colorOverLifetime = Gradient::Between(Colors::White, Color(1, 1, 1, 0));
  s.sizeOverLifetime = Curve::Linear(1, 0.5f);
  s.simulationSpace = SimulationSpace::World;
  auto& ps = world.CreateGameObject("Fx").AddComponent<ParticleSystem>(s);
  ps.Emit(1000);
  RenderSystem& render = world.GetSystem<RenderSystem>();
  for (auto _ : state) render.Render();  // no camera: the simulation alone
  state.counters["particles"] = ps.ParticleCount();
}
BENCHMARK(BM_Particles1000_Simulate)->Unit(benchmark::kMicrosecond);

// The same particles simulated and turned into camera-facing quads for one camera.
void BM_Particles1000_SimulateAndBuild(benchmark::State& state) {
  World world;
  ParticleSettings s;
  s.playOnAwake = false;
  s.startLifetime = 1e6f;
  s.startSpeed = FloatRange(0.1f, 0.3f);
  s.simulationSpace = SimulationSpace::World;
  auto& ps = world.CreateGameObject("Fx").AddComponent<ParticleSystem>(s);
  ps.Emit(1000);
  GameObject& cam = world.CreateGameObject("Camera");
  cam.transform().SetPosition({0, 0, -10});
  cam.AddComponent<Camera>();
  RenderSystem& render = world.GetSystem<RenderSystem>();
  for (auto _ : state) render.Render();
  state.counters["particles"] = ps.ParticleCount();
}
BENCHMARK(BM_Particles1000_SimulateAndBuild)->Unit(benchmark::kMicrosecond);

}  // namespace
