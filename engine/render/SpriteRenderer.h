#pragma once
// SpriteRenderer: draws a sprite as a quad in its object's x-y plane (visible from both
// sides), tinted, with the sprite material (unlit, alpha-blended) unless given another one.
#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/WorldSprite.h"

namespace Engine {

class SpriteRenderer final : public Renderer {
 public:
  SpriteRenderer();
  explicit SpriteRenderer(std::shared_ptr<WorldSprite> sprite);

  const std::shared_ptr<WorldSprite>& CurrentSprite() const { return sprite; }
  void SetSprite(std::shared_ptr<WorldSprite> value) { sprite = std::move(value); }
  /// Multiplies the material colour (white by default).
  Color Tint() const { return tint; }
  void SetTint(const Color& value) { tint = value; }

  /// The sprite's rectangle in world space.
  Bounds WorldBounds() const override;

 protected:
  void CollectDraws(const Camera& camera, std::vector<DrawCall>& out) override;

 private:
  std::shared_ptr<WorldSprite> sprite;
  Color tint = Colors::White;
};

}  // namespace Engine
