/*
 * Builds a sprite from a texture rectangle: clips the rectangle, finds its non-transparent part,
 * then makes a four-vertex quad. The quad and LocalBounds cover the whole rectangle; the trimmed
 * box is only recorded and does not shrink what is drawn. Trimming happens once, in Create, so
 * later changes to the texture's pixels leave it as it was.
 */
#include "engine/render/WorldSprite.h"

#include <algorithm>
#include <cmath>

namespace Engine {

std::shared_ptr<WorldSprite> WorldSprite::Create(const std::shared_ptr<Texture>& texture, const Vector2& pivot,
                                                 float pixelsPerUnit) {
  if (!texture) return nullptr;
  FloatRect full{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
  return Create(texture, full, pivot, pixelsPerUnit);
}

std::shared_ptr<WorldSprite> WorldSprite::Create(const std::shared_ptr<Texture>& texture, const FloatRect& rectIn,
                                                 const Vector2& pivot, float pixelsPerUnit) {
  if (!texture) return nullptr;
  std::shared_ptr<WorldSprite> s(new WorldSprite());
  const float tw = static_cast<float>(texture->Width()), th = static_cast<float>(texture->Height());
  FloatRect r = rectIn;
  // The origin is clamped before the size, which keeps tw - r.x from going negative, as std::clamp
  // needs. In a texture 64 wide, x = 60 with width 10 ends as width 4.
  r.x = std::clamp(r.x, 0.0f, tw);
  r.y = std::clamp(r.y, 0.0f, th);
  r.width = std::clamp(r.width, 0.0f, tw - r.x);
  r.height = std::clamp(r.height, 0.0f, th - r.y);
  s->texture = texture;
  s->rect = r;
  s->pivot = pivot;
  s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;

  // Trim: the smallest pixel box holding every pixel with alpha above 0. A render texture has
  // no pixels in memory and keeps its whole rectangle.
  s->trimmed = r;
  if (!texture->IsRenderTarget()) {
    // Rounded outwards, so pixels the rectangle covers only in part are searched too: x = 1.5 with
    // width 2 scans columns 1 to 3.
    const int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    const int x1 = static_cast<int>(std::ceil(r.x + r.width)), y1 = static_cast<int>(std::ceil(r.y + r.height));
    // Starts inverted, so maxX stays below minX unless a visible pixel is found. For columns 10 to
    // 13 with only 11 and 12 visible, minX goes 14 to 11 and maxX 9 to 12, giving width 2.
    int minX = x1, minY = y1, maxX = x0 - 1, maxY = y0 - 1;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (texture->AlphaAt(x, y) > 0) {
          minX = std::min(minX, x);
          maxX = std::max(maxX, x);
          minY = std::min(minY, y);
          maxY = std::max(maxY, y);
        }
    if (maxX < minX)
      s->trimmed = FloatRect{r.x, r.y, 0, 0};
    else
      s->trimmed = FloatRect{static_cast<float>(minX), static_cast<float>(minY), static_cast<float>(maxX - minX + 1),
                             static_cast<float>(maxY - minY + 1)};
  }

  auto mesh = std::make_shared<Mesh>("WorldSprite");
  // Needs rect, pivot and pixelsPerUnit already set on the sprite.
  const Bounds b = s->LocalBounds();
  const Vector3 lo = b.Min(), hi = b.Max();
  mesh->positions = {{lo.x, lo.y, 0}, {lo.x, hi.y, 0}, {hi.x, hi.y, 0}, {hi.x, lo.y, 0}};
  mesh->normals.assign(4, Vector3(0, 0, -1));
  const float u0 = r.x / tw, u1 = (r.x + r.width) / tw, v0 = r.y / th, v1 = (r.y + r.height) / th;
  // Same corner order as the positions: bottom-left, top-left, top-right, bottom-right.
  mesh->uvs = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
  mesh->indices = {0, 1, 2, 0, 2, 3};
  mesh->RecalculateBounds();
  s->mesh = std::move(mesh);
  return s;
}

Bounds WorldSprite::LocalBounds() const {
  // The pivot lands on local (0, 0): a 200 x 100 rectangle with a centre pivot at 100 pixels per
  // unit starts at (-1, -0.5).
  const Vector3 lo(-pivot.x * rect.width / pixelsPerUnit, -pivot.y * rect.height / pixelsPerUnit, 0);
  const Vector3 size(rect.width / pixelsPerUnit, rect.height / pixelsPerUnit, 0);
  return Bounds(lo + size * 0.5f, size);
}

FloatRect WorldSprite::TrimmedLocalRect() const {
  return FloatRect{(trimmed.x - rect.x - pivot.x * rect.width) / pixelsPerUnit,
                   (trimmed.y - rect.y - pivot.y * rect.height) / pixelsPerUnit, trimmed.width / pixelsPerUnit,
                   trimmed.height / pixelsPerUnit};
}

}  // namespace Engine
