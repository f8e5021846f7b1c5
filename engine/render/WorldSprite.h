#pragma once
// WorldSprite: a rectangle of a texture shown in the world. Rectangles are in texture pixels with
// the origin at the texture's bottom-left. The sprite's local space has the pivot at its
// origin and PixelsPerUnit() texture pixels per world unit, x right and y up: texture pixel
// (px, py) of the rectangle sits at local ((px - rect.x - pivot.x * rect.width) / ppu,
// (py - rect.y - pivot.y * rect.height) / ppu).
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Texture.h"

namespace Engine {

class WorldSprite {
 public:
  /// A sprite of `rect` (texture pixels; clipped to the texture), `pivot` normalised within
  /// the rectangle ((0.5, 0.5) is its centre). nullptr for a null texture.
  static std::shared_ptr<WorldSprite> Create(const std::shared_ptr<Texture>& texture, const FloatRect& rect,
                                             const Vector2& pivot = Vector2(0.5f, 0.5f), float pixelsPerUnit = 100.0f);
  /// The whole texture.
  static std::shared_ptr<WorldSprite> Create(const std::shared_ptr<Texture>& texture,
                                             const Vector2& pivot = Vector2(0.5f, 0.5f), float pixelsPerUnit = 100.0f);

  const std::shared_ptr<Texture>& SpriteTexture() const { return texture; }
  /// The sprite's rectangle in texture pixels.
  FloatRect SpriteRect() const { return rect; }
  /// The trimmed rectangle: the part of SpriteRect() without its fully transparent margin
  /// (texture pixels). Zero-sized at the rectangle's origin when every pixel is transparent.
  FloatRect TextureRect() const { return trimmed; }
  /// TextureRect()'s corner relative to SpriteRect()'s, in pixels.
  Vector2 TextureRectOffset() const { return Vector2(trimmed.x - rect.x, trimmed.y - rect.y); }
  /// Normalised within the rectangle.
  Vector2 Pivot() const { return pivot; }
  float PixelsPerUnit() const { return pixelsPerUnit; }

  /// The whole rectangle in local units.
  Bounds LocalBounds() const;
  /// The trimmed rectangle in local units (x, y of its bottom-left corner, width, height).
  FloatRect TrimmedLocalRect() const;
  /// A quad of the rectangle in local units with its texture coordinates.
  const std::shared_ptr<Mesh>& QuadMesh() const { return mesh; }

 private:
  WorldSprite() = default;
  std::shared_ptr<Texture> texture;
  FloatRect rect;
  FloatRect trimmed;
  Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100.0f;
  std::shared_ptr<Mesh> mesh;
};

}  // namespace Engine
