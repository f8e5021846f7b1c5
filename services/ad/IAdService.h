#pragma once
// IAdService: the game's advertising, found through the ServiceLocator. The start-up routine
// waits for it, starts it and its banner; the screens ask for interstitials (and, where they
// sell a reward, rewarded advertisements). Each request ends with exactly one call of its end
// callback: true when the advertisement was watched to the end, false when it was not shown,
// failed or was skipped (a refused request answers false at once).
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Routine.h"
#include "engine/streams/Observable.h"
#include "engine/streams/Unit.h"

namespace Tavrel::HcAd {

class IAdService {
 public:
  using BeginCallback = std::function<void()>;
  using EndCallback = std::function<void(bool)>;

  virtual ~IAdService() = default;
  /// Whether the mediation service requires consent; no value while unknown.
  virtual std::optional<bool> NeedsGdprConsent() = 0;
  /// Rewarded readiness: false to a new subscriber at once, then each change.
  virtual Engine::Observable<bool> RewardedAdReadyStream() const = 0;
  /// Shows an interstitial if the interval allows it.
  virtual void ShowInterstitial(BeginCallback onBegin, EndCallback onEnd) = 0;
  /// Shows a rewarded advertisement; `placement` names it in analytics.
  virtual void ShowRewardedAd(const std::string& placement, BeginCallback onBegin, EndCallback onEnd) = 0;
  /// Connects the interstitial interval to the game: play start and end, the level number.
  virtual void InitializeStream(Engine::Observable<Engine::Unit> onGameStartStream,
                                Engine::Observable<Engine::Unit> onGameEndStream,
                                Engine::Observable<int> onLevelChangedStream) = 0;
  /// Starts the banner, once.
  virtual void TryStartBanner() = 0;
  /// A routine (await it from a routine of your own) that ends once the mediation service has
  /// initialised. No time-out.
  virtual Engine::Routine WaitForReady() = 0;
  /// Starts advertising; with `removeAdsPurchased` no interstitial is shown for the run.
  virtual void StartAd(bool removeAdsPurchased) = 0;
};

}  // namespace Tavrel::HcAd
