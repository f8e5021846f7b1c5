#pragma once
// RawImage: a texture shown over the element's rectangle as it is (no sprite), tinted by the
// colour; a render texture works too (a camera's live view inside the interface). `uvRect`
// is the part of the texture shown, in texture coordinates (origin bottom left).
#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace Engine {

class RawImage final : public Graphic {
 public:
  const std::shared_ptr<Texture>& GetTexture() const { return texture; }
  void SetTexture(std::shared_ptr<Texture> value) { texture = std::move(value); }
  Rect UvRect() const { return uvRect; }
  void SetUvRect(const Rect& value) { uvRect = value; }

  void Populate(UiDrawList& list, float alpha) const override;

 private:
  std::shared_ptr<Texture> texture;
  Rect uvRect{0, 0, 1, 1};
};

}  // namespace Engine
