#pragma once
// CoinCounter: an animated number on a text. To() counts to a value over time (integer steps),
// Set() shows a value at once, PlayInflate() pops the counter (ignored while one is playing).
#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

namespace Tavrel::HyperCasual {

class CoinCounter final : public Engine::Component {
 public:
  /// The text that shows the number (a scene setting).
  Engine::Ref<Engine::Text> _amount;

  /// Counts from the shown number to `to` over `duration` seconds of game time.
  Engine::Tween To(int to, float duration);
  void Set(int count);
  /// Scales to 1.5 over 0.15 s, then back to 1 over 0.25 s with an out-bounce.
  void PlayInflate();
  int Count() const { return _count; }

 private:
  void Show();
  Engine::Tween _countTweener;
  Engine::Sequence _scaleSeq;
  int _count = 0;
};

}  // namespace Tavrel::HyperCasual
