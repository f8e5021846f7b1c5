/*
 * Draws a sprite's part of its texture over the rectangle's corners, or a plain quad when the
 * sprite or its texture is missing.
 */
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

namespace Engine {

void Image::SetNativeSize() {
  if (sprite) rectTransform().SetSize(sprite->Size());
}

void Image::Populate(UiDrawList& list, float alpha) const {
  const Color c = FinalColor(alpha);
  // Fully transparent images add no quad.
  if (c.a <= 0) return;
  Vector2 p[4];
  ScreenCorners(p);
  if (sprite && sprite->GetTexture())
    list.AddQuad(p, sprite->UvMin(), sprite->UvMax(), c, UiTextureRef{nullptr, 0, sprite->GetTexture().get()});
  else
    list.AddQuad(p, {0, 0}, {1, 1}, c, {});
}

}  // namespace Engine
