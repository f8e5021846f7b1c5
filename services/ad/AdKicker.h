#pragma once
// AdKicker: asks the scene's stand-alone AdManager for an interstitial every `_interval`-th
// time TryShowInterstitialAd is called (bind it to an interface event). `_tryCount` starts at 1,
// so with the defaults the second call shows one and then every third.
#include "engine/core/Component.h"

namespace Tavrel::HcAd {

class AdKicker final : public Engine::Component {
 public:
  int _interval = 3;
  int _tryCount = 1;
  void TryShowInterstitialAd();
};

}  // namespace Tavrel::HcAd
