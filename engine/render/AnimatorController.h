#pragma once
// AnimatorController: the named states of an animator, on layers. A state plays one clip at a
// speed; when a non-looping state's clip ends it may move on to a next state (e.g. an impact
// back to an idle). Layer 0 sets the pose; each further layer blends its clips' nodes over
// it by the layer's weight. The first state added to a layer is where it starts. Shared
// between animators through std::shared_ptr; states may be added while animators use it.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/AnimationClip.h"

namespace Engine {

struct AnimatorState {
  std::string name;
  std::shared_ptr<AnimationClip> clip;
  /// Multiplies the animator's speed.
  float speed = 1.0f;
  /// Entered (from its start) when a non-looping clip has played to its end; empty: stay.
  std::string next;
};

struct AnimatorLayer {
  std::string name;
  /// 0..1; layer 0 is always applied fully.
  float weight = 1.0f;
  std::vector<AnimatorState> states;
};

class AnimatorController {
 public:
  AnimatorController() { layers.push_back(AnimatorLayer{"Base Layer", 1.0f, {}}); }

  /// A new layer on top; returns its index.
  int AddLayer(const std::string& name, float weight = 1.0f);
  /// Adds (or replaces) a state on `layer` (which must exist). The reference is valid until
  /// the next AddState on that layer; animators refer to states by position and are not
  /// affected.
  AnimatorState& AddState(const std::string& name, std::shared_ptr<AnimationClip> clip, int layer = 0,
                          float speed = 1.0f);
  /// nullptr when the layer or state does not exist.
  const AnimatorState* FindState(int layer, const std::string& name) const;

  int LayerCount() const { return static_cast<int>(layers.size()); }
  const AnimatorLayer& Layer(int index) const { return layers.at(static_cast<size_t>(index)); }

 private:
  std::vector<AnimatorLayer> layers;
};

}  // namespace Engine
