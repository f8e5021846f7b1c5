#include "engine/ui/Sprite.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Engine {

std::shared_ptr<Sprite> Sprite::Create(std::string name, std::shared_ptr<const PixelImage> image) {
  const Rect whole{0, 0, image ? static_cast<float>(image->width) : 0.0f, image ? static_cast<float>(image->height) : 0.0f};
  return Create(std::move(name), std::move(image), whole);
}

std::shared_ptr<Sprite> Sprite::Create(std::string name, std::shared_ptr<const PixelImage> image, Rect rect) {
  auto s = std::shared_ptr<Sprite>(new Sprite());
  s->name = std::move(name);
  const float w = image ? static_cast<float>(image->width) : 0.0f;
  const float h = image ? static_cast<float>(image->height) : 0.0f;
  const float x0 = std::clamp(rect.x, 0.0f, w);
  const float y0 = std::clamp(rect.y, 0.0f, h);
  const float x1 = std::clamp(rect.x + rect.width, x0, w);
  const float y1 = std::clamp(rect.y + rect.height, y0, h);
  s->rect = Rect{x0, y0, x1 - x0, y1 - y0};
  s->image = std::move(image);
  return s;
}

std::shared_ptr<Sprite> Sprite::FromPng(std::string name, const std::vector<std::uint8_t>& bytes) {
  auto image = Png::Decode(bytes);
  if (!image) {
    Log::Error("Sprite.FromPng: '" + name + "' is not a PNG picture");
    return nullptr;
  }
  return Create(std::move(name), std::make_shared<const PixelImage>(std::move(*image)));
}

Vector2 Sprite::UvMin() const {
  if (!image || image->width == 0 || image->height == 0) return {0, 0};
  return {rect.x / static_cast<float>(image->width), rect.y / static_cast<float>(image->height)};
}

Vector2 Sprite::UvMax() const {
  if (!image || image->width == 0 || image->height == 0) return {1, 1};
  return {(rect.x + rect.width) / static_cast<float>(image->width), (rect.y + rect.height) / static_cast<float>(image->height)};
}

}  // namespace Engine
