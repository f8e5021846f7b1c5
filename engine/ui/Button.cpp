/*
 * Keeps a pressed flag from the pointer handlers and turns it, with the interactable state, into a
 * tint on the target graphic; accepted clicks leave through clickSubject.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Engine {

void Button::Awake() {
  if (!targetSet) target = Ref<Graphic>(GetComponent<Graphic>());
}

Graphic* Button::TargetGraphic() const {
  // Covers calls made before Awake; after SetTargetGraphic(nullptr) the result stays null and
  // ApplyTint does nothing.
  if (!targetSet && !target) return GetComponent<Graphic>();
  return target.Get();
}

void Button::SetTargetGraphic(Graphic* value) {
  target = Ref<Graphic>(value);
  targetSet = true;
}

bool Button::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && CanvasGroup::EffectOn(gameObject()).interactable;
}

void Button::Click() { clickSubject.OnNext(); }

void Button::OnPointerDown(const PointerEventData&) {
  // A press that starts while not interactable does not show pressedColor, even if the button
  // becomes interactable before release.
  pressed = IsInteractable();
  ApplyTint();
}

void Button::OnPointerUp(const PointerEventData&) {
  pressed = false;
  ApplyTint();
}

void Button::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) Click();
}

void Button::OnDisable() {
  pressed = false;
  if (Graphic* g = TargetGraphic()) g->SetTint(disabledColor);
}

void Button::LateUpdate() { ApplyTint(); }

void Button::ApplyTint() {
  Graphic* g = TargetGraphic();
  if (!g) return;
  if (!IsInteractable())
    g->SetTint(disabledColor);
  else
    g->SetTint(pressed ? pressedColor : normalColor);
}

}  // namespace Engine
