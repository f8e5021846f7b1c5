#pragma once
// TweenSystem: the world's running tweens, advanced once per frame in the Tweens phase (after
// Update, the frame's routines and Animate; before LateUpdate), so LateUpdate and rendering see
// the values of this frame.
//
// Timing: each running tween advances by the frame's scaled delta (Time::DeltaTime, so a time
// scale of 0 holds it) or, when made with SetRealTime, by the real delta. A tween made before
// this phase (in Update, a routine, a stream callback) advances already in the frame it was
// made; one made during this phase (in a tween callback) starts on the next frame. A tween
// whose target (or the transform it writes) was destroyed is killed without completing.
//
// Ownership: the system holds the only strong reference to each running tween; Tween handles
// are weak, so they stay safe to use after the tween has ended.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/tween/TweenCore.h"

namespace Engine {

class Object;

class TweenSystem final : public WorldSystem {
 public:
  explicit TweenSystem(World& world) : WorldSystem(world) {}

  void Tweens() override;

  /// Starts running `tween` (it gets its first step this frame if this frame's Tweens phase has
  /// not yet begun).
  void Add(std::shared_ptr<detail::TweenCore> tween);
  /// Ends every running tween whose target is `target`; with `complete`, each first jumps to its
  /// end and runs its OnComplete. Returns how many ended.
  int Kill(const Object& target, bool complete);
  bool IsTweening(const Object& target) const;
  int KillAll(bool complete);
  /// Running tweens (sequences count once, their children not at all).
  int ActiveCount() const;
  /// A seed for a shake's own random numbers (deterministic per world).
  std::uint32_t NextSeed();

  /// Ends `tween` (completing it first when asked and its targets are alive).
  static void End(detail::TweenCore& tween, bool complete);

 private:
  std::vector<std::shared_ptr<detail::TweenCore>> tweens;
  std::uint32_t seedState = 0x2545F491u;
};

}  // namespace Engine
