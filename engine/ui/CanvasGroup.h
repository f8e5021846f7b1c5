#pragma once
// CanvasGroup: settings for every graphic at and below its object. Alpha multiplies into the
// colour of every graphic below (and into nested groups' alpha); a group that is not
// interactable makes every button below it non-interactable; a group that does not block
// raycasts lets pointer events pass through every graphic below it. A group with
// ignoreParentGroups starts afresh instead of combining with the groups above it.
// Alpha does not affect raycasts: a transparent element still catches the pointer.
#include "engine/core/Component.h"

namespace Engine {

class CanvasGroup final : public Component {
 public:
  /// 0..1 (clamped).
  float Alpha() const { return alpha; }
  void SetAlpha(float value);
  bool Interactable() const { return interactable; }
  void SetInteractable(bool value) { interactable = value; }
  bool BlocksRaycasts() const { return blocksRaycasts; }
  void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }
  bool IgnoreParentGroups() const { return ignoreParentGroups; }
  void SetIgnoreParentGroups(bool value) { ignoreParentGroups = value; }

  /// The combined effect of the enabled groups on `object` and its ancestors.
  struct Effect {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  static Effect EffectOn(const GameObject& object);

 private:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

}  // namespace Engine
