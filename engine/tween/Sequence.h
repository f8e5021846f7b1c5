#pragma once
// Sequence: tweens and callbacks laid out on one timeline, played as one tween (with its own
// delay, loops, callbacks and target; ease, relative and From do not apply to a sequence).
//   Append(t)          t starts when everything before it has ended
//   Join(t)            t starts together with the item appended or joined just before it
//   Insert(at, t)      t starts `at` seconds into the sequence
//   AppendInterval(s)  s seconds of nothing at the end
//   AppendCallback(f)  f runs when the timeline reaches the current end
//   InsertCallback(at, f)
// A tween's own delay and (finite) loops count in its length, as they are when it is added: set
// a tween's options before adding it. An endless tween plays once in a sequence. A sequence
// loops with Restart or Yoyo (Incremental counts as Restart). Tweens given to a sequence leave the running list and are driven by the sequence
// only: build the sequence right after making its tweens, in the same frame. A child whose
// target was destroyed is skipped. Callbacks run on forward passes only (not on the backward
// half of a yoyo). Kill and Complete act on the whole sequence.
#include <functional>

#include "engine/tween/Tween.h"

namespace Engine {

class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(const std::shared_ptr<detail::TweenCore>& core) : Tween(core) {}

  Sequence& Append(const Tween& tween);
  Sequence& Join(const Tween& tween);
  Sequence& Insert(float at, const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float at, std::function<void()> callback);

 private:
  Sequence& Place(double at, const Tween& tween);
};

}  // namespace Engine
