/*
 * Creates a texture for cameras to draw into and fetches its pixels through the current world's
 * render system, giving an empty result when there is no world.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace Engine {

// Any positive depth request becomes 24.
RenderTexture::RenderTexture(int width, int height, int depthBits)
    : Texture(width, height, RenderTargetTag{}), depthBits(depthBits > 0 ? 24 : 0) {}

std::optional<PixelImage> RenderTexture::ReadPixels() const {
  if (!World::HasCurrent()) return std::nullopt;
  return World::Current().GetSystem<RenderSystem>().ReadPixels(*this);
}

std::shared_ptr<Texture> RenderTexture::ToTexture() const {
  auto image = ReadPixels();
  return image ? Texture::FromImage(*image) : nullptr;
}

}  // namespace Engine
