#pragma once
// Button: a click target. A click is a press and a release on the same button (see
// EventSystem.h); it counts only while the button is interactable, enabled and active, and
// every canvas group above it is interactable. The target graphic (the Graphic on the same
// object unless set) is tinted by state each frame in LateUpdate: normal, pressed (held down)
// or disabled (not interactable). The tint multiplies the graphic's own colour.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/streams/Subject.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {

class Graphic;

class Button final : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
 public:
  bool Interactable() const { return interactable; }
  void SetInteractable(bool value) { interactable = value; }
  /// Interactable itself, enabled and active, and no canvas group above forbids it.
  bool IsInteractable() const;

  Graphic* TargetGraphic() const;
  void SetTargetGraphic(Graphic* value);

  Color NormalColor() const { return normalColor; }
  void SetNormalColor(const Color& value) { normalColor = value; }
  Color PressedColor() const { return pressedColor; }
  void SetPressedColor(const Color& value) { pressedColor = value; }
  Color DisabledColor() const { return disabledColor; }
  void SetDisabledColor(const Color& value) { disabledColor = value; }

  /// Every click, emitted in the event system's phase (BeginFrame).
  Observable<Unit> OnClickStream() const { return clickSubject.AsObservable(); }
  /// Raises a click as if the player had clicked (game code does this to close an overlay by
  /// itself); it does not look at Interactable().
  void Click();

  /// Held down by the pointer now.
  bool IsPressed() const { return pressed; }

  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;
  void OnPointerClick(const PointerEventData& event) override;
  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void ApplyTint();
  Ref<Graphic> target;
  bool targetSet = false;
  bool interactable = true;
  bool pressed = false;
  Color normalColor = Colors::White;
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  Subject<Unit> clickSubject;
};

}  // namespace Engine
