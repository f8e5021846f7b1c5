#pragma once
// LoadingLogo: the progress gauge of the loading screen. Init(steps) empties it; each Next()
// is one step further. Every frame while active the gauge's width eases towards its target by
// real frame time x speed x (target - width), so it moves while the game clock is stopped. The
// gauge keeps its height.
//
// The target is clamp01((step + creep) / stepCount) x gaugeLength, where creep grows with the
// real time spent on the current step, CREEP_SHARE x (1 - e^(-t / CREEP_SECONDS)): a long step
// (the wait for the ad service) keeps the gauge moving into its own share without ever
// reaching the next step's mark; Next() starts the creep again from 0.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace Tavrel::HyperCasual {

class LoadingLogo final : public Engine::Component {
 public:
  /// The gauge's rectangle (a template setting).
  Engine::Ref<Engine::RectTransform> gaugeTransform;
  /// Width of a full gauge in interface units.
  float gaugeLength = 600;
  float speed = 1;
  int stepCount = 0;
  int step = 0;
  static constexpr float CREEP_SHARE = 0.85f;
  static constexpr float CREEP_SECONDS = 2.0f;

  void Init(int steps);
  void Next() {
    ++step;
    waited = 0;
  }
  /// The width the gauge eases towards.
  float TargetWidth() const;

  void Update() override;

 private:
  /// Real seconds spent on the current step.
  float waited = 0;
};

}  // namespace Tavrel::HyperCasual
