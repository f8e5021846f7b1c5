#pragma once
// CameraImage: shows what a dedicated camera sees inside the interface, through a render
// texture of the raw image's on-screen size that this component owns.
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"

namespace Tavrel::HyperCasual {

class CameraImage final : public Engine::Component {
 public:
  /// Scene settings.
  Engine::Ref<Engine::Camera> renderCamera;
  Engine::Ref<Engine::RawImage> image;

  Engine::Camera* RenderCamera() const { return renderCamera.Get(); }
  /// Makes a render texture the size of the image's rect (rounded), releasing the previous one,
  /// and connects the camera and the image to it.
  void InitializeTexture();
  const std::shared_ptr<Engine::RenderTexture>& CreatedTexture() const { return texture; }

  void OnDestroy() override;

 private:
  std::shared_ptr<Engine::RenderTexture> texture;
};

}  // namespace Tavrel::HyperCasual
