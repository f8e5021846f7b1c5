/*
 * Each frame adds real time to the current step's wait, turns step and wait into a target width,
 * and closes part of the remaining gap.
 */
#include "kit/ui/LoadingLogo.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Time.h"

namespace Tavrel::HyperCasual {

void LoadingLogo::Init(int steps) {
  stepCount = steps;
  step = 0;
  waited = 0;
  if (gaugeTransform) gaugeTransform->SetSizeDelta({0, gaugeTransform->SizeDelta().y});
}

float LoadingLogo::TargetWidth() const {
  if (stepCount <= 0) return 0;
  // With 4 steps, step 1 and 2 s waited, creep is about 0.54, so the target is 1.54 / 4 x 600,
  // about 231.
  const float creep = step < stepCount ? CREEP_SHARE * (1.0f - Engine::Mathf::Exp(-waited / CREEP_SECONDS)) : 0.0f;
  return Engine::Mathf::Clamp01((static_cast<float>(step) + creep) / static_cast<float>(stepCount)) * gaugeLength;
}

void LoadingLogo::Update() {
  waited += Engine::Time::UnscaledDeltaTime();
  if (!gaugeTransform) return;
  const Engine::Vector2 size = gaugeTransform->SizeDelta();
  const float width = size.x + Engine::Time::UnscaledDeltaTime() * speed * (TargetWidth() - size.x);
  gaugeTransform->SetSizeDelta({width, size.y});
}

}  // namespace Tavrel::HyperCasual
