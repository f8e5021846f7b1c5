#pragma once
// AnimatorSystem: evaluates every enabled Animator in the Animate phase (see Animator.h), in
// the order they were enabled. Made on first use by the animators themselves.
#include <vector>

#include "engine/core/WorldSystem.h"

namespace Engine {

class Animator;

class AnimatorSystem final : public WorldSystem {
 public:
  explicit AnimatorSystem(World& world) : WorldSystem(world) {}
  int Order() const override { return -100; }
  void Animate(float deltaTime) override;

  void Register(Animator* animator);
  void Unregister(Animator* animator);
  int Count() const { return static_cast<int>(animators.size()); }

 private:
  std::vector<Animator*> animators;
  // While Animate walks its copy (`list`): the animators unregistered since it was taken
  // (usually none), which the walk skips.
  std::vector<Animator*> list;
  bool animating = false;
  std::vector<Animator*> goneWhileAnimating;
};

}  // namespace Engine
