/*
 * Makes sprites from a whole texture or a pixel rectangle of it, and converts that rectangle to
 * texture coordinates. Each way of making one ends in the Create that takes a rectangle, so the
 * clamping there holds for them all. A static initialiser registers the PNG loader, which goes
 * through FromPng.
 */
#include "engine/ui/Sprite.h"

#include <algorithm>

#include "engine/resources/Resources.h"

namespace Engine {

std::shared_ptr<Sprite> Sprite::Create(std::string name, std::shared_ptr<Texture> texture) {
  const Rect whole{0, 0, texture ? static_cast<float>(texture->Width()) : 0.0f,
                   texture ? static_cast<float>(texture->Height()) : 0.0f};
  return Create(std::move(name), std::move(texture), whole);
}

std::shared_ptr<Sprite> Sprite::Create(std::string name, std::shared_ptr<Texture> texture, Rect rect) {
  auto s = std::shared_ptr<Sprite>(new Sprite());
  s->name = std::move(name);
  const float w = texture ? static_cast<float>(texture->Width()) : 0.0f;
  const float h = texture ? static_cast<float>(texture->Height()) : 0.0f;
  const float x0 = std::clamp(rect.x, 0.0f, w);
  const float y0 = std::clamp(rect.y, 0.0f, h);
  // Using x0 as the lower bound keeps the width from going negative. On a texture 100 wide, x =
  // -10 with width 50 gives x0 = 0 and x1 = 40: the outside part is cut off, not shifted in.
  const float x1 = std::clamp(rect.x + rect.width, x0, w);
  const float y1 = std::clamp(rect.y + rect.height, y0, h);
  s->rect = Rect{x0, y0, x1 - x0, y1 - y0};
  s->texture = std::move(texture);
  return s;
}

std::shared_ptr<Sprite> Sprite::FromPng(std::string name, const std::vector<std::uint8_t>& bytes) {
  auto texture = Texture::DecodePng(bytes, name);
  if (!texture) return nullptr;
  texture->SetName(name);
  return Create(std::move(name), std::move(texture));
}

Vector2 Sprite::UvMin() const {
  if (!texture) return {0, 0};
  return {rect.x / static_cast<float>(texture->Width()), rect.y / static_cast<float>(texture->Height())};
}

Vector2 Sprite::UvMax() const {
  if (!texture) return {1, 1};
  return {(rect.x + rect.width) / static_cast<float>(texture->Width()),
          (rect.y + rect.height) / static_cast<float>(texture->Height())};
}

void Sprite::RegisterLoader() {
  Resources::RegisterLoader<Sprite>(
      TYPE_NAME, {"png"}, [](const Resources::Bytes& bytes, const std::string& path) { return FromPng(path, bytes); });
}

namespace {
// The comma expression runs the registration while statics are initialised, and true is only the
// value stored.
[[maybe_unused]] const bool registered = (Sprite::RegisterLoader(), true);
}  // namespace

}  // namespace Engine
