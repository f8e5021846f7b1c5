/*
 * Connects a camera to a raw image through a texture sized when InitializeTexture runs, so a later
 * change of the rect needs another call.
 */
#include "kit/ui/CameraImage.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace Tavrel::HyperCasual {

void CameraImage::InitializeTexture() {
  auto* raw = image.Get();
  auto* camera = renderCamera.Get();
  if (!raw || !camera) return;
  auto* rect = raw->GetComponent<Engine::RectTransform>();
  if (!rect) return;
  const auto r = rect->GetRect();
  const int width = static_cast<int>(std::lround(std::fabs(r.width)));
  const int height = static_cast<int>(std::lround(std::fabs(r.height)));
  if (texture) {
    // Detaches the camera only from this component's own texture; a target set elsewhere stays.
    if (camera->TargetTexture() == texture) camera->SetTargetTexture(nullptr);
    texture.reset();
  }
  // A side that rounds to 0, such as 0.4, becomes 1 pixel.
  texture = std::make_shared<Engine::RenderTexture>(width > 0 ? width : 1, height > 0 ? height : 1, 32);
  raw->SetTexture(texture);
  camera->SetTargetTexture(texture);
}

void CameraImage::OnDestroy() {
  if (auto* camera = renderCamera.Get(); camera && texture && camera->TargetTexture() == texture)
    camera->SetTargetTexture(nullptr);
  texture.reset();
}

}  // namespace Tavrel::HyperCasual
