/*
 * Renders a camera into a temporary texture and reads the pixels back as an image. For
 * transparency it renders the same view over white and over black and derives each pixel's alpha
 * from the difference. The camera's target, background and clear flags are borrowed for the render
 * and put back. SavePNG writes a texture to disk and logs a failure.
 */
#include "kit/ui/CameraSnapshot.h"

#include <algorithm>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"

namespace Tavrel::HyperCasual {

std::shared_ptr<Engine::Texture> CameraSnapshot::CaptureCamera(Engine::Camera& camera,
                                                               const Engine::Color& backgroundColor, int width,
                                                               int height, TextureFormat textureFormat) {
  const Engine::Color oldBackground = camera.BackgroundColor();
  const Engine::CameraClearFlags oldClear = camera.ClearFlags();
  const auto oldTarget = camera.TargetTexture();
  auto target = std::make_shared<Engine::RenderTexture>(width, height, 24);
  // The background colour is what the capture is cleared to, whatever the camera usually clears.
  camera.SetClearFlags(Engine::CameraClearFlags::SolidColor);
  camera.SetBackgroundColor(backgroundColor);
  camera.SetTargetTexture(target);
  camera.Render();
  auto pixels = target->ReadPixels();
  camera.SetTargetTexture(oldTarget);
  camera.SetBackgroundColor(oldBackground);
  camera.SetClearFlags(oldClear);
  // Tested only after the camera is restored, so a failed read leaves its settings as they were.
  if (!pixels) return nullptr;
  if (textureFormat == TextureFormat::RGB24)
    for (size_t i = 3; i < pixels->rgba.size(); i += 4) pixels->rgba[i] = 255;
  return Engine::Texture::FromImage(*pixels);
}

Engine::PixelImage CameraSnapshot::CombineTransparency(const Engine::PixelImage& onBlack,
                                                       const Engine::PixelImage& onWhite) {
  Engine::PixelImage out;
  out.width = onBlack.width;
  out.height = onBlack.height;
  // Starts as transparent black, which is what skipped pixels and those beyond the shorter input
  // keep.
  out.rgba.assign(onBlack.rgba.size(), 0);
  const size_t count = std::min(onBlack.rgba.size(), onWhite.rgba.size()) / 4;
  for (size_t p = 0; p < count; ++p) {
    const std::uint8_t* b = &onBlack.rgba[p * 4];
    const std::uint8_t* w = &onWhite.rgba[p * 4];
    // Over white a pixel gains 255 - alpha compared with black, equally in each colour, so red is
    // enough. Red 100 on black and 155 on white give 100 - 155 + 255 = 200.
    const int alpha = std::clamp(static_cast<int>(b[0]) - static_cast<int>(w[0]) + 255, 0, 255);
    std::uint8_t* o = &out.rgba[p * 4];
    if (alpha == 0) continue;  // transparent black
    // The colour over black is already scaled by alpha, so this divides it out: 100 * 255 / 200
    // gives 127, truncated. Alpha 0 was skipped above and cannot divide here.
    for (int c = 0; c < 3; ++c) o[c] = static_cast<std::uint8_t>(std::min(255, b[c] * 255 / alpha));
    o[3] = static_cast<std::uint8_t>(alpha);
  }
  return out;
}

std::shared_ptr<Engine::Texture> CameraSnapshot::CaptureCameraWithTransparency(Engine::Camera& camera, int width,
                                                                               int height,
                                                                               TextureFormat textureFormat) {
  // The scene must not change between the two renders, because any difference is read as
  // transparency.
  auto white = CaptureCamera(camera, Engine::Colors::White, width, height, TextureFormat::RGB24);
  auto black = CaptureCamera(camera, Engine::Colors::Black, width, height, TextureFormat::RGB24);
  if (!white || !black) return nullptr;
  Engine::PixelImage combined = CombineTransparency(black->ToImage(), white->ToImage());
  // A format without alpha keeps the recovered colours and drops the transparency.
  if (textureFormat == TextureFormat::RGB24)
    for (size_t i = 3; i < combined.rgba.size(); i += 4) combined.rgba[i] = 255;
  return Engine::Texture::FromImage(combined);
}

void CameraSnapshot::SavePNG(const std::shared_ptr<Engine::Texture>& texture, const std::string& filePath) {
  if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return;
  const auto bytes = texture->EncodeToPng();
  // An existing file at this path is replaced.
  std::ofstream file(filePath, std::ios::binary | std::ios::trunc);
  if (file) file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open leaves the stream in its error state, so this test reports that as well as a
  // failed write.
  if (!file) Engine::Log::Exception("cannot write " + filePath, "CameraSnapshot.SavePNG");
}

}  // namespace Tavrel::HyperCasual
