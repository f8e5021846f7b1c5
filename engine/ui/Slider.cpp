/*
 * Maps a 0 to 1 value to the right anchor of a fill rectangle, and a held pointer back to that
 * value. A press starts a drag and Update continues it until mouse button 0 is up; both go through
 * Follow, which alone fires onValueChanged.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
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

void Slider::SetDraggable(bool on) {
  draggable = on;
  if (!on) dragging = false;
}

void Slider::OnPointerDown(const PointerEventData& event) {
  if (!draggable) return;
  dragging = true;
  Follow(event.position);
}

void Slider::Update() {
  if (!dragging) return;
  if (!Input::GetMouseButton(0)) {
    dragging = false;
    return;
  }
  Follow(Input::MousePosition());
}

// With corners at x 100 and 300, a pointer at 150 gives 0.25. Beyond an edge SetValue clamps, so
// holding there fires no further callbacks.
void Slider::Follow(Vector2 screenPoint) {
  const auto corners = RectTransform::Of(gameObject()).WorldCorners();
  const float width = corners[2].x - corners[0].x;
  if (!(width > 0)) return;
  const float before = value;
  SetValue((screenPoint.x - corners[0].x) / width);
  if (value != before && onValueChanged) onValueChanged(value);
}

}  // namespace Engine
