#pragma once
// AdCheck: a developer check of the game's ad service (--scene ads). It makes the "Ad Service"
// object with the GameAdManager as start-up will, waits for the mediation service, starts
// advertising and the banner, then asks for an interstitial whenever one is loaded. In a
// development build these are the simulated ones: the banner along the bottom tenth and each
// interstitial over the middle, red at half opacity, closing after 2 s. The check logs each
// step ("AdCheck: ...") and ends the run (exit 0) one second into the second interstitial that
// is displayed, so the last frame shows an interstitial and the banner. A build whose
// identifier has no "dev" in it has no ads without keys: the check then logs that nothing loads
// and ends after `noAdSeconds`.
#if !VELMORANT_RELEASE
#include "engine/core/Component.h"

namespace Tavrel::HcAd {
class GameAdManager;
}

namespace Content {

class AdCheck final : public Engine::Component {
 public:
  /// Interstitials displayed before the run ends.
  int interstitials = 2;
  /// Seconds of real time the last one stays before the run ends.
  float holdSeconds = 1.0f;
  /// Without ads: seconds of real time before the run ends.
  float noAdSeconds = 5.0f;

  void Start() override;
  Tavrel::HcAd::GameAdManager* Ads() const { return ads; }

 private:
  Engine::Routine CheckCo();
  Tavrel::HcAd::GameAdManager* ads = nullptr;
};

}  // namespace Content
#endif
