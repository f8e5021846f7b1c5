/*
 * Evaluates registered animators in registration order, walking a copy of the list while Register
 * and Unregister edit the original.
 */
#include "engine/render/AnimatorSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/Animator.h"

namespace Engine {

void AnimatorSystem::Animate(float deltaTime) {
  const std::vector<Animator*> list = animators;  // listeners may enable or disable animators
  for (Animator* a : list) {
    // The copy may hold an animator that an earlier listener removed. This search compares
    // addresses only, so such a pointer is skipped before it is dereferenced.
    if (std::find(animators.begin(), animators.end(), a) == animators.end()) continue;
    if (!a->IsActiveAndEnabled() || a->IsDestroyPending()) continue;
    World::Guard("Animator", a, [a, deltaTime] { a->Evaluate(deltaTime); });
  }
}

void AnimatorSystem::Register(Animator* animator) {
  if (std::find(animators.begin(), animators.end(), animator) == animators.end()) animators.push_back(animator);
}

void AnimatorSystem::Unregister(Animator* animator) {
  auto it = std::find(animators.begin(), animators.end(), animator);
  if (it != animators.end()) animators.erase(it);
}

}  // namespace Engine
