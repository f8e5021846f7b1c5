/*
 * Makes white sprites whose shape lies in the alpha channel alone. Disc and Rounded each give
 * Painted a function of the distance to a centre, and both keep what they made in function
 * statics, so callers share one sprite.
 */
#include "content/templates/UiPictures.h"

#include <algorithm>
#include <map>

#include "engine/render/Texture.h"

namespace Content::UiPictures {

namespace {
constexpr int ROUNDED_PIXELS = 64;
constexpr float ROUNDED_RADIUS = 14;
}  // namespace

std::shared_ptr<Engine::Sprite> Painted(const std::string& name, int width, int height,
                                        const std::function<Engine::Color(int x, int y)>& colour) {
  auto texture = std::make_shared<Engine::Texture>(width, height, Engine::Colors::Clear);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) texture->SetPixel(x, y, colour(x, y));
  // Applied once, after the last pixel is written and before the sprite is made.
  texture->Apply();
  return Engine::Sprite::Create(name, texture);
}

std::shared_ptr<Engine::Sprite> Disc(int pixels) {
  static std::map<int, std::shared_ptr<Engine::Sprite>> made;
  // A reference to the map's slot: a new size starts null and is filled below.
  std::shared_ptr<Engine::Sprite>& sprite = made[pixels];
  if (!sprite) {
    const float half = pixels / 2.0f;
    sprite = Painted("Disc", pixels, pixels, [half](int x, int y) {
      const float d = Engine::Mathf::Hypot(x + 0.5f - half, y + 0.5f - half);
      return Engine::Color{1, 1, 1, std::clamp(half - d, 0.0f, 1.0f)};
    });
  }
  return sprite;
}

std::shared_ptr<Engine::Sprite> Rounded() {
  static const auto sprite = Painted("Rounded", ROUNDED_PIXELS, ROUNDED_PIXELS, [](int x, int y) {
    // The nearest point of the inner square from 14 to 50 serves as centre, which rounds only the
    // corners. Pixel (0, 32) has d = 13.5 and alpha 0.5; pixel (0, 0) has d of about 19 and alpha
    // 0.
    const float cx = std::clamp(x + 0.5f, ROUNDED_RADIUS, ROUNDED_PIXELS - ROUNDED_RADIUS);
    const float cy = std::clamp(y + 0.5f, ROUNDED_RADIUS, ROUNDED_PIXELS - ROUNDED_RADIUS);
    const float d = Engine::Mathf::Hypot(x + 0.5f - cx, y + 0.5f - cy);
    return Engine::Color{1, 1, 1, std::clamp(ROUNDED_RADIUS - d, 0.0f, 1.0f)};
  });
  return sprite;
}

}  // namespace Content::UiPictures
