/*
 * Uses the component's enabled flag as the on/off state: Awake clears it, and Toggle flips it and
 * copies it to the label's object.
 */
#include "game/dev/FPSTextView.h"

#if !VELMORANT_RELEASE
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "services/ServiceLocator.h"
#include "services/bootstrap/IFPSCounterService.h"

namespace Game::Dev {

void FPSTextView::Awake() {
  fpsCounter = ServiceLocator::Resolve<IFPSCounterService>();
  SetEnabled(false);
  if (label) label->gameObject().SetActive(false);
}

void FPSTextView::Update() {
  if (!label) return;
  // Without a counter service the text reads "0 fps".
  const float fps = fpsCounter ? fpsCounter->FPS() : 0.0f;
  label->SetText(std::to_string(std::lround(fps)) + " fps");
}

void FPSTextView::Toggle() {
  SetEnabled(!Enabled());
  if (label) label->gameObject().SetActive(Enabled());
}

}  // namespace Game::Dev
#endif
