#pragma once
// Image: a sprite stretched over the element's rectangle, tinted by the colour; without a
// sprite, a plain rectangle of the colour.
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace Engine {

class Image final : public Graphic {
 public:
  const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }
  void SetSprite(std::shared_ptr<Sprite> value) { sprite = std::move(value); }
  /// Sizes the rectangle to the sprite's own size in pixels (reference pixels of the canvas).
  void SetNativeSize();

  void Populate(UiDrawList& list, float alpha) const override;

 private:
  std::shared_ptr<Sprite> sprite;
};

}  // namespace Engine
