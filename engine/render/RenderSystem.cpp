/*
 * Keeps the lists of cameras, lights and renderers that components register, and turns them into
 * passes on a back end once a frame. Render steps the effects, settles which back end to use, then
 * runs DrawCamera for each enabled camera and calls the overlays between BeginFrame and EndFrame.
 * DrawCamera, also reached through RenderCamera, culls renderers, gathers their draws in scratch
 * vectors reused from camera to camera, and submits them sorted. The lists hold plain pointers and
 * own nothing, so a component has to unregister before it dies.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GlesRenderBackend.h"
#include "engine/render/Light.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace Engine {

namespace {

template <class T>
void EraseValue(std::vector<T*>& list, T* value) {
  auto it = std::find(list.begin(), list.end(), value);
  if (it != list.end()) list.erase(it);
}

// Frustum planes (a, b, c, d with inside meaning a*x + b*y + c*z + d >= 0) of a clip matrix.
struct Frustum {
  Vector4 planes[6];
  explicit Frustum(const Matrix4& m) {
    // GLM indexes column first, so r0 to r3 are the matrix's rows. A clip-space point is inside
    // when -w <= x <= w, which gives r3 + r0 and r3 - r0 for x; y and z follow in the same way.
    const Vector4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vector4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vector4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vector4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes[0] = r3 + r0;
    planes[1] = r3 - r0;
    planes[2] = r3 + r1;
    planes[3] = r3 - r1;
    planes[4] = r3 + r2;
    planes[5] = r3 - r2;
  }
  bool Overlaps(const Bounds& b) const {
    const Vector3 c = b.Center(), e = b.Extents();
    for (const Vector4& p : planes) {
      // Half the box's size along the plane's normal. The box is rejected only when wholly behind
      // one plane: for plane (1, 0, 0, 5) and centre x = -6 the distance is -1, so extent 0.5 is
      // culled and extent 2 is kept. The planes need no normalising, as both sides of the test
      // scale alike.
      const float reach = std::fabs(p.x) * e.x + std::fabs(p.y) * e.y + std::fabs(p.z) * e.z;
      if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -reach) return false;
    }
    return true;
  }
};

}  // namespace

RenderSystem::RenderSystem(World& world) : WorldSystem(world), backend(std::make_unique<NullRenderBackend>()) {}

RenderSystem::~RenderSystem() = default;

// Runs before each use of the back end, so a graphics context may appear or vanish between frames.
// A failed start is remembered: the null back end stays and the error is logged once, not every
// frame.
void RenderSystem::ChooseBackend() {
  if (backendChosenByUser) return;
  const bool context = Screen::HasGraphicsContext();
  if (context && !backendIsGles && !glesFailed) {
    if (auto gles = GlesRenderBackend::Create()) {
      backend = std::move(gles);
      backendIsGles = true;
    } else {
      glesFailed = true;
      Log::Error("RenderSystem: the OpenGL ES back end could not start; drawing nothing");
    }
  } else if (!context && backendIsGles) {
    backend = std::make_unique<NullRenderBackend>();
    backendIsGles = false;
  }
}

IRenderBackend& RenderSystem::Backend() {
  ChooseBackend();
  return *backend;
}

void RenderSystem::SetBackend(std::unique_ptr<IRenderBackend> value) {
  // Null selects the null back end, so `backend` always points at something. It still counts as
  // the user's choice, which stops ChooseBackend from replacing it.
  backend = value ? std::move(value) : std::make_unique<NullRenderBackend>();
  backendChosenByUser = true;
  backendIsGles = false;
}

bool RenderSystem::Drawing() { return Backend().Draws(); }

int RenderSystem::AddOverlay(int order, Overlay overlay) {
  const int id = nextOverlayId++;
  overlays.push_back({id, order, std::move(overlay)});
  // A stable sort, so overlays with equal order run in the order they were added.
  std::stable_sort(overlays.begin(), overlays.end(), [](auto& a, auto& b) { return a.order < b.order; });
  return id;
}

void RenderSystem::RemoveOverlay(int id) {
  overlays.erase(std::remove_if(overlays.begin(), overlays.end(), [id](auto& o) { return o.id == id; }),
                 overlays.end());
}

void RenderSystem::Register(Camera* camera) {
  if (std::find(cameras.begin(), cameras.end(), camera) == cameras.end()) cameras.push_back(camera);
  camerasSorted = false;
}
void RenderSystem::Unregister(Camera* camera) { EraseValue(cameras, camera); }
void RenderSystem::Register(Light* light) {
  if (std::find(lights.begin(), lights.end(), light) == lights.end()) lights.push_back(light);
}
void RenderSystem::Unregister(Light* light) { EraseValue(lights, light); }

void RenderSystem::Register(Renderer* renderer) {
  if (std::find(renderers.begin(), renderers.end(), renderer) != renderers.end()) return;
  renderers.push_back(renderer);
  // The flag is read only here, so a subclass has to call SetSimulated before it is enabled, for
  // example in its constructor.
  if (renderer->simulated) simulated.push_back(renderer);
}

void RenderSystem::Unregister(Renderer* renderer) {
  EraseValue(renderers, renderer);
  EraseValue(simulated, renderer);
  if (simulating) goneWhileSimulating.push_back(renderer);
}

const std::vector<Camera*>& RenderSystem::Cameras() {
  if (!camerasSorted) {
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->Depth() < b->Depth(); });
    camerasSorted = true;
  }
  return cameras;
}

// Walks cameras by ascending depth, so among several tagged cameras the one with the lowest depth
// wins.
Camera* RenderSystem::MainCamera() {
  for (Camera* c : Cameras())
    if (c->gameObject().CompareTag(Camera::MAIN_CAMERA_TAG)) return c;
  return nullptr;
}

void RenderSystem::Render() {
  const float dt = world.GetTime().deltaTime;
  // Simulation may enable or destroy renderers: walk a copy, and skip those gone meanwhile.
  const std::vector<Renderer*> effects = simulated;
  simulating = true;
  goneWhileSimulating.clear();
  for (Renderer* r : effects) {
    // Has to come before any use of `r`: the renderer may already be freed, and comparing
    // addresses does not touch it. One that was disabled and enabled again during the walk is
    // skipped too, until the next frame.
    if (!goneWhileSimulating.empty() &&
        std::find(goneWhileSimulating.begin(), goneWhileSimulating.end(), r) != goneWhileSimulating.end())
      continue;
    if (!r->IsActiveAndEnabled() || r->IsDestroyPending() || r->gameObject().IsDestroyPending()) continue;
    World::Guard("Simulate", r, [r, dt] { r->Simulate(dt); });
  }
  simulating = false;
  goneWhileSimulating.clear();

  ChooseBackend();
  // Reset after simulation and before the passes. A RenderCamera call between frames adds to the
  // counts of the last frame.
  lastFrame = FrameInfo();
  backend->BeginFrame(Screen::Width(), Screen::Height());
  if (backend->Draws() || countWithoutDrawing) {
    const std::vector<Camera*> order = Cameras();
    for (Camera* camera : order)
      if (camera->IsActiveAndEnabled()) DrawCamera(*camera);
  }
  // A copy, because an overlay may add or remove overlays while it runs. Such changes show from
  // the next frame on.
  const auto layers = overlays;
  for (const auto& o : layers) World::Guard("Overlay", nullptr, [&] { o.overlay(*backend); });
  backend->EndFrame();
}

void RenderSystem::RenderCamera(Camera& camera) {
  ChooseBackend();
  // Unlike Render, this ignores countWithoutDrawing and does not ask whether the camera is
  // enabled.
  if (!backend->Draws()) return;
  DrawCamera(camera);
}

std::optional<PixelImage> RenderSystem::ReadPixels(const RenderTexture& texture) {
  ChooseBackend();
  if (!backend->Draws()) {
    Log::Warning("RenderSystem.ReadPixels: no drawing back end (headless); nothing to read");
    return std::nullopt;
  }
  return backend->ReadPixels(&texture);
}

std::optional<PixelImage> RenderSystem::CaptureScreen() {
  ChooseBackend();
  if (!backend->Draws()) return std::nullopt;
  return backend->ReadPixels(nullptr);
}

void RenderSystem::DrawCamera(Camera& camera) {
  const Transform& ct = camera.transform();
  PassDesc pass;
  pass.target = camera.TargetTexture().get();
  pass.targetWidth = camera.TargetWidth();
  pass.targetHeight = camera.TargetHeight();
  pass.viewport = camera.PixelRect();
  switch (camera.ClearFlags()) {
    case CameraClearFlags::SkyGradient: pass.clear = ClearKind::SkyGradient; break;
    case CameraClearFlags::SolidColor: pass.clear = ClearKind::SolidColor; break;
    case CameraClearFlags::DepthOnly: pass.clear = ClearKind::DepthOnly; break;
    case CameraClearFlags::Nothing: pass.clear = ClearKind::Nothing; break;
  }
  pass.clearColor = camera.BackgroundColor();
  pass.skyTop = camera.SkyTopColor();
  pass.skyBottom = camera.SkyBottomColor();
  pass.view = camera.WorldToCameraMatrix();
  pass.projection = camera.ProjectionMatrix();
  pass.cameraPosition = ct.Position();
  if (Light* light = MainLight()) {
    pass.hasLight = true;
    pass.lightDirection = glm::normalize(light->Direction());
    pass.lightColor = light->LightColor() * light->Intensity();
  }
  pass.ambient = settings.ambientColor;
  pass.fog = settings.fog;
  pass.fogColor = settings.fogColor;
  pass.fogStart = settings.fogStart;
  pass.fogEnd = settings.fogEnd;

  // Projection times view maps world space to clip space, so the planes come out in world space
  // and can be tested against WorldBounds directly.
  const Frustum frustum(pass.projection * pass.view);
  const Vector3 eye = ct.Position();
  const Vector3 forward = ct.Forward();
  draws.clear();
  opaque.clear();
  blended.clear();
  for (Renderer* r : renderers) {
    const GameObject& go = r->gameObject();
    // Objects destroyed this frame are no longer drawn.
    if (!camera.DrawsLayer(go.Layer()) || r->IsDestroyPending() || go.IsDestroyPending() || !go.ActiveInHierarchy())
      continue;
    const Bounds bounds = r->WorldBounds();
    if (!frustum.Overlaps(bounds)) {
      ++lastFrame.culled;
      continue;
    }
    // A renderer may append no draws, one or several. With 5 draws present and 2 added, indices 5
    // and 6 are filed below, sharing one depth and sorting value. Items keep indices because
    // `draws` may reallocate as it grows.
    const size_t first = draws.size();
    r->CollectDraws(camera, draws);
    // Distance along the view direction, not straight to the eye: looking along +z from the
    // origin, a centre at (3, 0, 10) has depth 10.
    const float depth = glm::dot(bounds.Center() - eye, forward);
    const int sorting = r->SortingOrder() + r->SharedMaterial()->SortingOrder();
    for (size_t i = first; i < draws.size(); ++i) {
      const Item item{static_cast<std::uint32_t>(i), sorting, depth};
      (draws[i].blended ? blended : opaque).push_back(item);
    }
  }
  // The order only matters to a back end that draws (the null one only counts).
  if (backend->Draws()) {
    // Nearest first, so the depth test can reject hidden pixels early. Sorting order plays no part
    // for opaque draws.
    std::sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) { return a.depth < b.depth; });
    // Sorting order decides first, and depth only among equals: order 1 at depth 50 draws after
    // order 0 at depth 5. Within one order the farthest goes first, as blending needs what lies
    // behind to be there already. Full ties keep registration order.
    std::stable_sort(blended.begin(), blended.end(), [](const Item& a, const Item& b) {
      if (a.order != b.order) return a.order < b.order;
      return a.depth > b.depth;
    });
  }

  backend->BeginPass(pass);
  for (const Item& item : opaque) backend->Draw(draws[item.draw]);
  for (const Item& item : blended) backend->Draw(draws[item.draw]);
  backend->EndPass();
  ++lastFrame.cameras;
  lastFrame.draws += static_cast<int>(draws.size());
}

}  // namespace Engine
