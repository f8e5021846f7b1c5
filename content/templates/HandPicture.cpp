#include "content/templates/HandPicture.h"

#include <algorithm>
#include <cmath>

#include "content/templates/UiPictures.h"
#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"

namespace Content {

namespace {

// Signed distance from (x, y) to a rounded box of centre (cx, cy), half size (hx, hy) and
// corner radius r: negative inside.
float Box(float x, float y, float cx, float cy, float hx, float hy, float r) {
  const float qx = std::abs(x - cx) - (hx - r);
  const float qy = std::abs(y - cy) - (hy - r);
  const float outside = Engine::Mathf::Hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

// The glove: index finger up, three folded fingers, the thumb at the side, palm and cuff.
float Hand(float x, float y) {
  float d = Box(x, y, 58, 118, 12, 36, 12);          // index finger
  d = std::min(d, Box(x, y, 66, 58, 34, 34, 18));    // palm
  d = std::min(d, Box(x, y, 81, 86, 11, 15, 11));    // middle finger, folded
  d = std::min(d, Box(x, y, 99, 79, 10, 13, 10));    // ring finger, folded
  d = std::min(d, Box(x, y, 30, 66, 11, 22, 11));    // thumb
  return std::min(d, Box(x, y, 66, 16, 30, 14, 5));  // cuff
}

}  // namespace

std::shared_ptr<Engine::Sprite> HandPicture::Sprite() {
  static const auto sprite = [] {
    constexpr float OUTLINE = 6;
    const Engine::Color glove{1, 1, 1, 1}, cuff{0.22f, 0.55f, 0.95f, 1}, ink{0.08f, 0.09f, 0.16f, 1};
    return UiPictures::Painted("Hand", WIDTH, HEIGHT, [&](int x, int y) {
      const float px = x + 0.5f, py = y + 0.5f;
      const float d = Hand(px, py);
      const float alpha = std::clamp(OUTLINE - d, 0.0f, 1.0f);  // the outline's outer edge
      if (alpha <= 0) return Engine::Colors::Clear;
      const float inner = std::clamp(-d, 0.0f, 1.0f);                     // inside the glove
      const Engine::Color fill = py < 28 ? cuff : py < 32 ? ink : glove;  // a seam above the cuff
      Engine::Color c = ink + (fill - ink) * inner;
      c.a = alpha;
      return c;
    });
  }();
  return sprite;
}

}  // namespace Content
