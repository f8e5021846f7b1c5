#pragma once
// MediationDebuggerButton: a hidden developer door on an interface button. Its clicks are
// grouped into bursts, a burst ending when no click follows for 0.5 s (game time); a burst of
// exactly five clicks opens the mediation service's debugger through IMaxService, when one is
// registered. Put it on an object that has an Engine::Button.
#include "engine/core/Component.h"

namespace Tavrel::HcAd {

class MediationDebuggerButton final : public Engine::Component {
 public:
  static constexpr int CLICKS = 5;
  static constexpr double BURST_GAP_SECONDS = 0.5;
  void Awake() override;
};

}  // namespace Tavrel::HcAd
