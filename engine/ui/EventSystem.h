#pragma once
// EventSystem: the world's pointer routing for the interface (World::GetSystem<EventSystem>(),
// made by the first canvas that is enabled).
//
// Raycasts: a screen point (pixels, origin bottom left) is tested against every graphic of
// every root canvas that is a raycast target; a graphic is skipped when it is disabled, its
// object or an ancestor is inactive, or a canvas group above it does not block raycasts.
// Colour and group alpha do not matter: a transparent image is a valid hit area. Results come
// topmost first: higher canvas sorting order first, then later-drawn graphics first.
//
// Pointer processing, in BeginFrame (after input is sampled, before Start and Update): a press
// goes to the topmost hit's nearest object (itself or an ancestor) with a down or click
// handler; the release goes to the same object's up handlers, and a click follows when the
// object under the pointer at release resolves to the same click handler (press and release
// on the same button). Anything under a higher hit is never reached: an element on top blocks
// what lies below it, whether it handles the pointer or not.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {

class EventSystem final : public WorldSystem {
 public:
  explicit EventSystem(World& world);
  /// The current world's event system (made on first use).
  static EventSystem& Current();

  /// Every hit at `data.position`, topmost first, into `results` (cleared first).
  void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results);
  std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
  /// Whether any interface element is under the point.
  bool IsPointerOver(Vector2 screenPoint);
  /// Whether any interface element is under the primary pointer now.
  bool IsPointerOverGameObject();

  /// The object that holds the current press, or nullptr.
  GameObject* PressedObject() const { return pressed.Get(); }

  int Order() const override { return -100; }
  void BeginFrame() override;

 private:
  void Press(Vector2 position);
  /// `canceled`: the touch was taken away; the pressed object gets its pointer-up, no click.
  void Release(Vector2 position, bool canceled = false);

  PointerEventData pointer;
  Ref<GameObject> pressed;
  std::vector<RaycastResult> scratch;
};

}  // namespace Engine
