#include "engine/ui/RawImage.h"

#include "engine/ui/UiDrawList.h"

namespace Engine {

void RawImage::Populate(UiDrawList& list, float alpha) const {
  const Color c = FinalColor(alpha);
  if (c.a <= 0) return;
  Vector2 p[4];
  ScreenCorners(p);
  // Without a texture nothing is shown (a raw image waiting for its camera's texture).
  if (!texture) return;
  list.AddQuad(p, uvRect.Min(), uvRect.Max(), c, UiTextureRef{nullptr, 0, texture.get()});
}

}  // namespace Engine
