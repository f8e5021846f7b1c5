#pragma once
// LoadingLogo: the progress gauge of the loading screen. Init(steps) empties it; each Next()
// is one step further. Every frame while active the gauge's width eases towards
// clamp01(step / stepCount) x gaugeLength by real frame time x speed x (target - width), so it
// moves while the game clock is stopped. The gauge keeps its height.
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

  void Init(int steps);
  void Next() { ++step; }
  /// The width the gauge eases towards.
  float TargetWidth() const;

  void Update() override;
};

}  // namespace Tavrel::HyperCasual
