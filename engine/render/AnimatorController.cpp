/*
 * Stores and looks up named states per layer by linear search. Re-adding a name overwrites that
 * entry in place, so state indices held elsewhere keep their meaning; lookups of an absent layer
 * or state give nullptr.
 */
#include "engine/render/AnimatorController.h"

#include <cassert>

namespace Engine {

int AnimatorController::AddLayer(const std::string& name, float weight) {
  layers.push_back(AnimatorLayer{name, weight, {}});
  return static_cast<int>(layers.size()) - 1;
}

AnimatorState& AnimatorController::AddState(const std::string& name, std::shared_ptr<AnimationClip> clip, int layer,
                                            float speed) {
  assert(layer >= 0 && layer < LayerCount() && "no such animator layer");
  auto& states = layers.at(static_cast<size_t>(layer)).states;
  for (AnimatorState& s : states)
    if (s.name == name) {
      // The entry's next is left alone, so a replaced state still moves on to the same follower.
      s.clip = std::move(clip);
      s.speed = speed;
      return s;
    }
  states.push_back(AnimatorState{name, std::move(clip), speed, {}});
  return states.back();
}

const AnimatorState* AnimatorController::FindState(int layer, const std::string& name) const {
  if (layer < 0 || layer >= LayerCount()) return nullptr;
  for (const AnimatorState& s : layers[static_cast<size_t>(layer)].states)
    if (s.name == name) return &s;
  return nullptr;
}

}  // namespace Engine
