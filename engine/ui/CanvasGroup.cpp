/*
 * Combines the enabled groups from an object up through its ancestors into one effect, multiplying
 * alphas and requiring each flag to hold throughout.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Engine {

void CanvasGroup::SetAlpha(float value) { alpha = Mathf::Clamp01(value); }

CanvasGroup::Effect CanvasGroup::EffectOn(const GameObject& object) {
  Effect e;
  for (const GameObject* o = &object; o; o = o->Parent()) {
    bool stop = false;
    for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
      if (!g->Enabled()) continue;
      e.alpha *= g->alpha;
      e.interactable = e.interactable && g->interactable;
      e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
      stop = stop || g->ignoreParentGroups;
    }
    // Tested after the inner loop, so the stopping object's other enabled groups still count.
    if (stop) break;
  }
  return e;
}

}  // namespace Engine
