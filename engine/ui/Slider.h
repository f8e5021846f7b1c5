#pragma once
// Slider: a value from 0 to 1 shown by a fill rectangle, whose right anchor follows the value
// (left anchor 0, so the fill grows from the left edge of its parent). The game sets the
// value. A draggable slider (SetDraggable) also takes the pointer: a press on a raycast graphic
// of its object, and every frame while the pointer stays down, set the value from the pointer's
// x across the slider's own rectangle (its left edge 0, its right edge 1) and call
// `onValueChanged` when the value changed.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {

class RectTransform;

class Slider final : public Component, public IPointerDownHandler {
 public:
  /// 0..1 (clamped).
  float Value() const { return value; }
  void SetValue(float v);
  RectTransform* FillRect() const;
  void SetFillRect(RectTransform* rect);

  bool Draggable() const { return draggable; }
  void SetDraggable(bool on);
  /// A drag changed the value (not called by SetValue).
  std::function<void(float)> onValueChanged;

  void OnPointerDown(const PointerEventData& event) override;
  void Update() override;

 private:
  void Apply();
  void Follow(Vector2 screenPoint);
  float value = 0;
  bool draggable = false;
  bool dragging = false;
  Ref<RectTransform> fill;
};

}  // namespace Engine
