#pragma once
// RenderSystem: the world's drawing. Made on first use (World::GetSystem<RenderSystem>());
// cameras, lights and renderers register themselves while enabled.
//
// In the Render phase of every frame (WorldSystem order 800, before the UI system at 900),
// in this order:
//   1. effects simulate: every enabled renderer that asked for it (particle systems, trails,
//      shatter pieces) gets Simulate(scaled delta time), also headless;
//   2. every enabled camera, in ascending depth, draws into its target texture or the screen:
//      clear (colour or sky gradient), opaque draws front to back, then blended draws back to
//      front (by distance of their bounds' centre along the camera's forward; ties by sorting
//      order); renderers outside the camera's view or culling mask are skipped;
//   3. overlays (AddOverlay), in ascending order, on top of every camera, through Backend().
// Systems with a higher order (the UI at 900) run their Render after all of this and may draw
// 2D passes through Backend() too; either way the UI lands on top of the world.
// With Screen::HasGraphicsContext() true the OpenGL ES 3.0 back end is made on first need;
// otherwise (headless) the null back end takes the frame and the overlays and draws nothing.
// A back end that does not draw gets no camera passes (step 2: nothing is culled, no draws are
// collected, no bounds computed) unless SetCountWithoutDrawing(true) asks for them, for tests
// and tools that check what would be drawn. A host does
// not call the renderer itself: it makes the context current, calls World::Frame(), then
// swaps buffers (and may read the screen with CaptureScreen() before swapping).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/render/IRenderBackend.h"
#include "engine/render/Png.h"
#include "engine/render/RenderSettings.h"

namespace Engine {

class Camera;
class Light;
class Renderer;
class RenderTexture;

class RenderSystem final : public WorldSystem {
 public:
  /// Draws 2D on top of the frame; given the back end (the null one headless).
  using Overlay = std::function<void(IRenderBackend& backend)>;
  static constexpr int ORDER = 800;

  explicit RenderSystem(World& world);
  ~RenderSystem() override;

  int Order() const override { return ORDER; }
  void Render() override;

  RenderSettings& Settings() { return settings; }
  const RenderSettings& Settings() const { return settings; }

  /// The back end in use (chosen as described above, unless set).
  IRenderBackend& Backend();
  /// Uses this back end from now on, whatever the context says (tests, tools).
  void SetBackend(std::unique_ptr<IRenderBackend> value);
  /// True when the back end in use reaches pixels.
  bool Drawing();
  /// Whether a back end that does not draw gets the camera passes anyway, so that LastFrame()
  /// and its Stats() count what would be drawn (false by default: a headless run skips them).
  void SetCountWithoutDrawing(bool value) { countWithoutDrawing = value; }
  bool CountsWithoutDrawing() const { return countWithoutDrawing; }

  /// Registers an overlay; lower `order` draws first. Returns an id for RemoveOverlay.
  int AddOverlay(int order, Overlay overlay);
  void RemoveOverlay(int id);

  /// Draws one camera now into its target (no effect simulation, no overlays).
  void RenderCamera(Camera& camera);
  /// The pixels of a render texture (rows top to bottom), or nothing headless.
  std::optional<PixelImage> ReadPixels(const RenderTexture& texture);
  /// The screen's pixels as drawn so far (rows top to bottom), or nothing headless.
  std::optional<PixelImage> CaptureScreen();

  /// Enabled cameras in drawing order.
  const std::vector<Camera*>& Cameras();
  /// See Camera::Main().
  Camera* MainCamera();
  /// The light that lit materials use, or nullptr.
  Light* MainLight() const { return lights.empty() ? nullptr : lights.front(); }
  /// Enabled renderers in registration order.
  const std::vector<Renderer*>& Renderers() const { return renderers; }

  /// What the last frame's camera passes did (headless only with SetCountWithoutDrawing).
  struct FrameInfo {
    int cameras = 0;
    /// Renderers in a camera's mask but outside its view, summed over cameras.
    int culled = 0;
    /// Draw calls submitted, summed over cameras.
    int draws = 0;
  };
  const FrameInfo& LastFrame() const { return lastFrame; }

  // Called by the components themselves.
  void Register(Camera* camera);
  void Unregister(Camera* camera);
  void Register(Light* light);
  void Unregister(Light* light);
  void Register(Renderer* renderer);
  void Unregister(Renderer* renderer);
  void CameraOrderChanged() { camerasSorted = false; }

 private:
  struct Item {
    std::uint32_t draw;
    int order;
    float depth;
  };
  void ChooseBackend();
  void DrawCamera(Camera& camera);

  RenderSettings settings;
  std::unique_ptr<IRenderBackend> backend;
  bool backendIsGles = false;
  bool backendChosenByUser = false;
  bool glesFailed = false;
  bool countWithoutDrawing = false;

  std::vector<Camera*> cameras;
  bool camerasSorted = true;
  std::vector<Light*> lights;
  std::vector<Renderer*> renderers;
  std::vector<Renderer*> simulated;
  // While Render walks its copy of `simulated`: the renderers unregistered since it was taken
  // (usually none), which the walk skips.
  bool simulating = false;
  std::vector<Renderer*> goneWhileSimulating;
  struct OverlayEntry {
    int id;
    int order;
    Overlay overlay;
  };
  std::vector<OverlayEntry> overlays;
  int nextOverlayId = 1;

  std::vector<DrawCall> draws;
  std::vector<Item> opaque;
  std::vector<Item> blended;
  FrameInfo lastFrame;
};

}  // namespace Engine
