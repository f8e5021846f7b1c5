/*
 * Clamps the value and writes it to the fill's right anchor: 0.25 puts that anchor a quarter of
 * the way across the parent.
 */
#include "engine/ui/Slider.h"

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Slider::SetValue(float v) {
  value = Mathf::Clamp01(v);
  Apply();
}

RectTransform* Slider::FillRect() const { return fill.Get(); }

void Slider::SetFillRect(RectTransform* rect) {
  fill = Ref<RectTransform>(rect);
  Apply();
}

void Slider::Apply() {
  RectTransform* r = fill.Get();
  if (!r) return;
  r->SetAnchors(Vector2(0, r->AnchorMin().y), Vector2(value, r->AnchorMax().y));
}

}  // namespace Engine
