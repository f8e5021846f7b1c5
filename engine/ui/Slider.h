#pragma once
// Slider: a value from 0 to 1 shown by a fill rectangle, whose right anchor follows the value
// (left anchor 0, so the fill grows from the left edge of its parent). The game sets the
// value; the player does not drag it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {

class RectTransform;

class Slider final : public Component {
 public:
  /// 0..1 (clamped).
  float Value() const { return value; }
  void SetValue(float v);
  RectTransform* FillRect() const;
  void SetFillRect(RectTransform* rect);

 private:
  void Apply();
  float value = 0;
  Ref<RectTransform> fill;
};

}  // namespace Engine
