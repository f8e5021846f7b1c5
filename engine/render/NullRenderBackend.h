#pragma once
// NullRenderBackend: the headless back end. It draws nothing and keeps no GPU copies, but
// counts passes, draws, triangles and 2D quads (Stats()), so headless tests can see what
// would have been drawn (camera passes reach it only with RenderSystem::SetCountWithoutDrawing).
#include "engine/render/IRenderBackend.h"

namespace Engine {

class NullRenderBackend final : public IRenderBackend {
 public:
  const char* Name() const override { return "null"; }
  bool Draws() const override { return false; }
  void BeginFrame(int screenWidth, int screenHeight) override;
  void EndFrame() override {}
  void BeginPass(const PassDesc& pass) override;
  void Draw(const DrawCall& draw) override;
  void EndPass() override {}
  void Begin2D(const RenderTexture* target, int width, int height, bool topLeftOrigin) override {}
  void SetScissor(const RectInt* rect) override {}
  void DrawQuads2D(const Texture* texture, const Vertex2D* vertices, int quadCount) override;
  void DrawIndexed2D(const Texture* texture, const Vertex2D* vertices, int vertexCount, const std::uint32_t* indices,
                     int indexCount) override;
  void End2D() override {}
  std::optional<PixelImage> ReadPixels(const RenderTexture* target) override { return std::nullopt; }
};

}  // namespace Engine
