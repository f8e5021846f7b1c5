/*
 * Pairs a sprite's quad and texture with this object's transform and tint to make one draw call;
 * without a sprite, nothing is drawn.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"

namespace Engine {

SpriteRenderer::SpriteRenderer() { SetSharedMaterial(Material::DefaultSprite()); }

SpriteRenderer::SpriteRenderer(std::shared_ptr<WorldSprite> sprite) : SpriteRenderer() {
  this->sprite = std::move(sprite);
}

Bounds SpriteRenderer::WorldBounds() const {
  // Without a sprite the bounds shrink to a point at the object.
  if (!sprite) return Bounds(transform().Position(), Vector3(0));
  return sprite->LocalBounds().Transformed(transform().LocalToWorldMatrix());
}

void SpriteRenderer::CollectDraws(const Camera&, std::vector<DrawCall>& out) {
  if (!sprite) return;
  DrawCall d = MakeDraw(sprite->QuadMesh().get(), transform().LocalToWorldMatrix(), sprite->SpriteTexture().get());
  d.color *= tint;
  // Tested after tinting, so a 0.5 alpha tint turns blending on even for an opaque material.
  d.blended = d.blended || d.color.a < 0.999f;
  out.push_back(d);
}

}  // namespace Engine
