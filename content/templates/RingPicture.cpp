#include "content/templates/RingPicture.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"

namespace Content {

std::shared_ptr<Engine::Sprite> RingPicture::Sprite() {
  static const auto sprite = [] {
    constexpr int N = SIZE;
    constexpr float R = N / 2.0f - 1, W = 7;
    auto texture = std::make_shared<Engine::Texture>(N, N, Engine::Colors::Clear);
    for (int y = 0; y < N; ++y)
      for (int x = 0; x < N; ++x) {
        const float d = Engine::Mathf::Hypot(x + 0.5f - N / 2.0f, y + 0.5f - N / 2.0f);
        const float a = std::clamp(R - d, 0.0f, 1.0f) - std::clamp(R - W - d, 0.0f, 1.0f);
        texture->SetPixel(x, y, {1, 1, 1, a});
      }
    texture->Apply();
    return Engine::Sprite::Create("Ring", texture);
  }();
  return sprite;
}

}  // namespace Content
