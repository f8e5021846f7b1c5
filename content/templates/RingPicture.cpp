/*
 * Paints the ring on the first call and hands the same shared sprite out on later ones.
 */
#include "content/templates/RingPicture.h"

#include <algorithm>

#include "content/templates/UiPictures.h"
#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"

namespace Content {

std::shared_ptr<Engine::Sprite> RingPicture::Sprite() {
  static const auto sprite = [] {
    constexpr int N = SIZE;
    constexpr float R = N / 2.0f - 1, W = 7;
    return UiPictures::Painted("Ring", N, N, [](int x, int y) {
      // With R = 63 and W = 7, alpha is 1 for d from 56 to 62 and fades to 0 at 55 and 63.
      const float d = Engine::Mathf::Hypot(x + 0.5f - N / 2.0f, y + 0.5f - N / 2.0f);
      return Engine::Color{1, 1, 1, std::clamp(R - d, 0.0f, 1.0f) - std::clamp(R - W - d, 0.0f, 1.0f)};
    });
  }();
  return sprite;
}

}  // namespace Content
