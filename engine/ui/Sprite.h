#pragma once
// Sprite: a texture, or a part of it, for Image. `rect` is the part used, in pixels of the
// texture with the origin at its bottom left.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/Rect.h"

namespace Engine {

class Sprite {
 public:
  static constexpr const char* TYPE_NAME = "Sprite";

  /// The whole texture.
  static std::shared_ptr<Sprite> Create(std::string name, std::shared_ptr<Texture> texture);
  /// A part of it (clamped to the texture).
  static std::shared_ptr<Sprite> Create(std::string name, std::shared_ptr<Texture> texture, Rect rect);
  /// Registers the "Sprite" loader of Resources for .png files (a sprite of the whole
  /// picture). Done once at start-up by the interface module; calling it again does no harm.
  static void RegisterLoader();
  /// Decodes a PNG; nullptr (and a logged error) when the bytes are not a picture.
  static std::shared_ptr<Sprite> FromPng(std::string name, const std::vector<std::uint8_t>& bytes);

  const std::string& Name() const { return name; }
  const std::shared_ptr<Texture>& GetTexture() const { return texture; }
  /// Pixels used, origin bottom left.
  Rect PixelRect() const { return rect; }
  /// Its own size in pixels.
  Vector2 Size() const { return rect.Size(); }
  /// Texture coordinates of the part used, (0,0) at the bottom left of the texture.
  Vector2 UvMin() const;
  Vector2 UvMax() const;

 private:
  Sprite() = default;
  std::string name;
  std::shared_ptr<Texture> texture;
  Rect rect;
};

}  // namespace Engine
