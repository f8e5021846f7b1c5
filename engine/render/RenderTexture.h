#pragma once
// RenderTexture: a texture that cameras draw into (Camera::SetTargetTexture) and that can be
// drawn like any texture afterwards (a UI raw image, a sprite). It has no pixels in memory;
// ReadPixels() copies them back from the GPU. Size is fixed at creation.
#include <memory>
#include <optional>

#include "engine/render/Png.h"
#include "engine/render/Texture.h"

namespace Engine {

class RenderTexture final : public Texture {
 public:
  /// `depthBits` 0 gives no depth buffer (only 2D passes then), else 24 bits are used.
  RenderTexture(int width, int height, int depthBits = 24);

  bool IsRenderTarget() const override { return true; }
  int DepthBits() const { return depthBits; }

  /// The pixels, rows top to bottom, read back through the current world's render system;
  /// nothing (and a logged warning) when the world has no drawing back end (headless).
  std::optional<PixelImage> ReadPixels() const;
  /// The same pixels as a new ordinary texture, or nullptr headless.
  std::shared_ptr<Texture> ToTexture() const;

 private:
  int depthBits;
};

}  // namespace Engine
