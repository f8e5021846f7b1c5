/*
 * Counts calls and passes every _interval-th one to the scene's AdManager.
 */
#include "services/ad/AdKicker.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "services/ad/AdManager.h"

namespace Tavrel::HcAd {

void AdKicker::TryShowInterstitialAd() {
  AdManager* manager = world().FindObjectOfType<AdManager>();
  if (!manager) {
    Engine::Log::Error("AdManagerが見つかりません");
    return;
  }
  ++_tryCount;
  if (_tryCount >= _interval) {
    // The count restarts even when no advertisement was ready, since the result is ignored.
    _tryCount = 0;
    manager->TryShowMaxInterstitial();
  }
}

}  // namespace Tavrel::HcAd
