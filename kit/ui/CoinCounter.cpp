/*
 * Keeps one integer and writes it to a text, either at once or step by step from a tween. Both
 * paths use the same field, so a new count starts from whatever number is held at that moment.
 */
#include "kit/ui/CoinCounter.h"

#include <string>

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace Tavrel::HyperCasual {

void CoinCounter::Show() {
  if (auto* t = _amount.Get()) t->SetText(std::to_string(_count));
}

Engine::Tween CoinCounter::To(int to, float duration) {
  // Two tweens must not write the same number in turn, so a running count stops where it stands
  // before the next begins.
  if (_countTweener.IsPlaying()) _countTweener.Kill();
  _countTweener = Engine::Tween();
  _countTweener = Engine::Tweens::To([this] { return _count; }, [this](int v) { _count = v; }, to, duration)
                      .SetTarget(*this)
                      .OnUpdate([this] { Show(); })
                      .OnComplete([this] { _countTweener = Engine::Tween(); });
  return _countTweener;
}

void CoinCounter::Set(int count) {
  _count = count;
  Show();
}

void CoinCounter::PlayInflate() {
  if (_scaleSeq.IsPlaying()) return;
  _scaleSeq = Engine::Tweens::NewSequence();
  _scaleSeq.Append(Engine::Tweens::Scale(transform(), 1.5f, 0.15f))
      .Append(Engine::Tweens::Scale(transform(), 1.0f, 0.25f).SetEase(Engine::Ease::OutBounce));
  _scaleSeq.SetTarget(transform());
  _scaleSeq.OnComplete([this] { _scaleSeq = Engine::Sequence(); });
}

}  // namespace Tavrel::HyperCasual
