#pragma once
// Pointer events of the interface: what a raycast finds, what a handler receives, and the
// handler interfaces a component implements to receive them (see EventSystem.h).
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Engine {

class Canvas;
class Graphic;

/// One graphic under a screen point.
struct RaycastResult {
  Ref<GameObject> gameObject;
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
  int sortingOrder = 0;
  /// Drawing position within its canvas: higher is drawn later (on top).
  int depth = 0;
  /// Screen pixels, origin bottom left.
  Vector2 screenPosition{0, 0};
};

/// The primary pointer's event.
struct PointerEventData {
  /// Screen pixels, origin bottom left.
  Vector2 position{0, 0};
  /// Where the press began.
  Vector2 pressPosition{0, 0};
  /// The object that received the press (the handler's object), if any.
  Ref<GameObject> pointerPress;
  /// The topmost hit of this event.
  RaycastResult pointerCurrentRaycast;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& event) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& event) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& event) = 0;
};

}  // namespace Engine
