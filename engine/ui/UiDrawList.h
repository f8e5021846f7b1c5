#pragma once
// UiDrawList: what the interface draws in one frame, as textured, coloured triangles in screen
// pixels (origin bottom left), in drawing order, grouped into batches that share a texture.
// Canvases fill it in sorting order; the renderer's 2D pass (or UiRasterizer, on the CPU)
// draws it after the world with alpha blending.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Png.h"
#include "engine/render/RenderTypes.h"

namespace Engine {

class Texture;

/// Vertices are the renderer's 2D vertices: screen pixels, texture coordinates with (0,0)
/// at the bottom left of the texture, colour multiplied with the texture.
using UiVertex = Vertex2D;

/// What a batch samples. `image` is a picture the interface keeps in memory, rows top to
/// bottom (the glyph atlas); `version` changes whenever its pixels change, and the renderer's
/// copy is made again. `texture` is a renderer texture drawn as it is (sprites, raw images,
/// render textures). Both null means plain colour.
struct UiTextureRef {
  const PixelImage* image = nullptr;
  std::uint64_t version = 0;
  const Texture* texture = nullptr;
  /// Same picture (the version does not matter: a batch carries the newest one it saw).
  friend bool operator==(const UiTextureRef& a, const UiTextureRef& b) {
    return a.image == b.image && a.texture == b.texture;
  }
};

struct UiBatch {
  UiTextureRef texture;
  int firstIndex = 0;
  int indexCount = 0;
};

class UiDrawList {
 public:
  void Clear();
  /// A quad from four corners (bottom left, top left, top right, bottom right) with texture
  /// coordinates spanning `uvMin`..`uvMax`.
  void AddQuad(const Vector2 corners[4], Vector2 uvMin, Vector2 uvMax, const Color& color, const UiTextureRef& texture);

  const std::vector<UiVertex>& Vertices() const { return vertices; }
  const std::vector<std::uint32_t>& Indices() const { return indices; }
  const std::vector<UiBatch>& Batches() const { return batches; }
  int QuadCount() const { return static_cast<int>(indices.size() / 6); }

 private:
  std::vector<UiVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<UiBatch> batches;
};

}  // namespace Engine
