#pragma once
// CoinUI: the coin total on its label, counting (0.5 s) to the record's balance at every save.
// It follows the record only while enabled; enabling shows the current balance again. The
// label's first text must be a number: each count starts from the number on the label.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/streams/Subscription.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Text;
}

namespace Game {

class CoinUI final : public Engine::Component {
 public:
  static constexpr float COUNT_SECONDS = 0.5f;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void AnimateTo(int total);

  Engine::Text* label = nullptr;
  Engine::Subscription disposable;
  int tweenedScore = 0;
  Engine::Tween scoreTweening;
};

}  // namespace Game
