#pragma once
// IRenderBackend: what the render system (and the UI pass) draw through. Two back ends: the
// OpenGL ES 3.0 / WebGL 2 one (GlesRenderBackend) and the null one for headless runs, which
// draws nothing but counts what it was given.
//
// A frame: BeginFrame, then any number of 3D passes (BeginPass, Draw..., EndPass) and 2D
// passes (Begin2D, SetScissor, DrawQuads2D..., End2D), then EndFrame. The render system runs
// the camera passes; the UI draws its 2D passes from a RenderSystem overlay (see
// RenderSystem::AddOverlay), after every camera, onto the screen.
//
// Textures (CPU pixels or render textures) and meshes are uploaded on first use and again
// when their Version() changed; nothing needs registering.
#include <cstdint>
#include <optional>

#include "engine/core/Math.h"
#include "engine/render/Png.h"
#include "engine/render/RenderTypes.h"

namespace Engine {

class IRenderBackend {
 public:
  virtual ~IRenderBackend() = default;

  virtual const char* Name() const = 0;
  /// True when draws reach pixels.
  virtual bool Draws() const = 0;

  /// Starts a frame for a screen of this size in pixels (resets Stats()).
  virtual void BeginFrame(int screenWidth, int screenHeight) = 0;
  virtual void EndFrame() = 0;

  /// A camera pass: binds the target, sets the viewport, clears as asked.
  virtual void BeginPass(const PassDesc& pass) = 0;
  /// Depth-tested; blended draws are expected back to front after the opaque ones.
  virtual void Draw(const DrawCall& draw) = 0;
  virtual void EndPass() = 0;

  /// A 2D pass over `target` (nullptr: the screen) of `width` x `height` pixels: no depth,
  /// straight alpha blending (src alpha, one minus src alpha), no culling. Vertex positions are
  /// in pixels with the origin at the bottom-left, unless `topLeftOrigin` (then y grows down).
  virtual void Begin2D(const RenderTexture* target, int width, int height, bool topLeftOrigin = false) = 0;
  /// Limits the following draws to a rectangle in target pixels, origin bottom-left (as
  /// glScissor); nullptr lifts the limit. Reset by Begin2D.
  virtual void SetScissor(const RectInt* rect) = 0;
  /// `quadCount` quads, 4 vertices each in the order bottom-left, top-left, top-right,
  /// bottom-right (any winding works: no culling). `texture` nullptr draws plain colour.
  virtual void DrawQuads2D(const Texture* texture, const Vertex2D* vertices, int quadCount) = 0;
  /// Indexed triangles: `indexCount` indices (3 per triangle) into `vertices`. Within one 2D
  /// pass, calls that pass the same vertex array again (same pointer and count, as a draw list
  /// drawn batch by batch does) reuse the copy already uploaded: change the vertices only
  /// between passes, or pass another array.
  virtual void DrawIndexed2D(const Texture* texture, const Vertex2D* vertices, int vertexCount,
                             const std::uint32_t* indices, int indexCount) = 0;
  virtual void End2D() = 0;

  /// Whether the screen's pixels are wanted (true by default). While hidden (a frame of a
  /// video that no picture shows) a drawing back end leaves the draws and clears of passes
  /// into the screen out; passes into render textures are drawn as ever, and everything else
  /// (uploads, statistics) goes on as if drawn, so nothing but the screen's pixels differs.
  virtual void SetScreenShown(bool shown) { (void)shown; }

  /// Pixels of a render texture (nullptr: the screen), rows top to bottom; nothing when the
  /// back end does not draw.
  virtual std::optional<PixelImage> ReadPixels(const RenderTexture* target) = 0;

  const RenderStats& Stats() const { return stats; }

 protected:
  RenderStats stats;
};

}  // namespace Engine
