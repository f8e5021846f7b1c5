#pragma once
// CameraSnapshot: captures what a camera sees into a texture, optionally with transparency, and
// saves textures as PNG. Needs a drawing back end (a graphics context); headless captures give
// nullptr.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Png.h"
#include "engine/render/Texture.h"

namespace Tavrel::HyperCasual {

/// Pixel formats of captures. Textures hold 8-bit RGBA either way; RGB24 drops alpha to 255.
enum class TextureFormat : std::int32_t { RGB24 = 3, RGBA32 = 4, ARGB32 = 5 };

class CameraSnapshot {
 public:
  /// Renders `camera` once on `backgroundColor` into a new texture of width x height.
  static std::shared_ptr<Engine::Texture> CaptureCamera(Engine::Camera& camera, const Engine::Color& backgroundColor,
                                                        int width, int height, TextureFormat textureFormat);
  /// Captures on white and on black and recovers each pixel's alpha from the difference.
  static std::shared_ptr<Engine::Texture> CaptureCameraWithTransparency(Engine::Camera& camera, int width, int height,
                                                                        TextureFormat textureFormat);
  /// The transparency combination of two captures of one scene (rows in the same order):
  /// alpha = black red - white red + 255; colour = black colour x 255 / alpha (at most 255);
  /// alpha 0 is transparent black. Over the smaller of the two pixel counts.
  static Engine::PixelImage CombineTransparency(const Engine::PixelImage& onBlack, const Engine::PixelImage& onWhite);
  /// Writes the texture as a PNG; nothing for an empty texture; a failed write is logged.
  static void SavePNG(const std::shared_ptr<Engine::Texture>& texture, const std::string& filePath);
};

}  // namespace Tavrel::HyperCasual
