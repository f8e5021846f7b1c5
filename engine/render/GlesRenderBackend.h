#pragma once
// GlesRenderBackend: the OpenGL ES 3.0 back end (the same GLSL ES 3.00 shaders serve WebGL 2
// in the browser). It draws into whatever context is current on the calling thread (the
// host's window, the canvas, or an offscreen context of tests and benchmarks) and keeps GPU
// copies of meshes and textures by resource id. Front faces wind clockwise; lit draws use
// one directional light plus ambient; fog is linear in the distance from the camera.
#include <memory>

#include "engine/render/IRenderBackend.h"

namespace Engine {

class GlesRenderBackend final : public IRenderBackend {
 public:
  /// Compiles the shaders in the current context; nullptr (and a logged error) on failure.
  static std::unique_ptr<GlesRenderBackend> Create();
  ~GlesRenderBackend() override;

  const char* Name() const override { return "gles3"; }
  bool Draws() const override { return true; }
  void BeginFrame(int screenWidth, int screenHeight) override;
  void EndFrame() override;
  void BeginPass(const PassDesc& pass) override;
  void Draw(const DrawCall& draw) override;
  void EndPass() override;
  void Begin2D(const RenderTexture* target, int width, int height, bool topLeftOrigin) override;
  void SetScissor(const RectInt* rect) override;
  void DrawQuads2D(const Texture* texture, const Vertex2D* vertices, int quadCount) override;
  void DrawIndexed2D(const Texture* texture, const Vertex2D* vertices, int vertexCount, const std::uint32_t* indices,
                     int indexCount) override;
  void End2D() override;
  void SetScreenShown(bool shown) override;
  std::optional<PixelImage> ReadPixels(const RenderTexture* target) override;

  struct Impl;

 private:
  GlesRenderBackend();
  std::unique_ptr<Impl> impl;
};

}  // namespace Engine
