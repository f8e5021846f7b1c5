/*
 * Turns a step count into a gauge width: the steps set a target, and each frame's update covers
 * part of the remaining distance.
 */
#include "kit/ui/LoadingLogo.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"

namespace Tavrel::HyperCasual {

void LoadingLogo::Init(int steps) {
  stepCount = steps;
  step = 0;
  if (gaugeTransform) gaugeTransform->SetSizeDelta({0, gaugeTransform->SizeDelta().y});
}

float LoadingLogo::TargetWidth() const {
  if (stepCount <= 0) return 0;
  return Engine::Mathf::Clamp01(static_cast<float>(step) / static_cast<float>(stepCount)) * gaugeLength;
}

void LoadingLogo::Update() {
  if (!gaugeTransform) return;
  const Engine::Vector2 size = gaugeTransform->SizeDelta();
  // With target 300, speed 1 and 0.1 s frames, width 0 grows to 30, then to 57.
  const float width = size.x + Engine::Time::UnscaledDeltaTime() * speed * (TargetWidth() - size.x);
  gaugeTransform->SetSizeDelta({width, size.y});
}

}  // namespace Tavrel::HyperCasual
