#include "engine/render/AnimatorSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/Animator.h"

namespace Engine {

void AnimatorSystem::Animate(float deltaTime) {
  // Listeners may enable or disable animators: walk a copy, and skip those gone meanwhile.
  list = animators;
  animating = true;
  goneWhileAnimating.clear();
  for (Animator* a : list) {
    if (!goneWhileAnimating.empty() &&
        std::find(goneWhileAnimating.begin(), goneWhileAnimating.end(), a) != goneWhileAnimating.end())
      continue;
    if (!a->IsActiveAndEnabled() || a->IsDestroyPending()) continue;
    World::Guard("Animator", a, [a, deltaTime] { a->Evaluate(deltaTime); });
  }
  animating = false;
  goneWhileAnimating.clear();
}

void AnimatorSystem::Register(Animator* animator) {
  if (std::find(animators.begin(), animators.end(), animator) == animators.end()) animators.push_back(animator);
  // Disabled and enabled again in the same walk: it is still due its turn.
  if (animating) std::erase(goneWhileAnimating, animator);
}

void AnimatorSystem::Unregister(Animator* animator) {
  auto it = std::find(animators.begin(), animators.end(), animator);
  if (it != animators.end()) animators.erase(it);
  if (animating) goneWhileAnimating.push_back(animator);
}

}  // namespace Engine
