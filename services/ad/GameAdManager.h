#pragma once
// GameAdManager: the game's advertising service, a component on the "Ad Service" object that
// survives scene changes, registered as IAdService and IMaxService. It owns the ad state
// machine (Tavrel::AdManager): development builds (Game::Application::IsDevelopment) get the
// simulated ad service under this object, other builds the outside service with the settings of
// SecretConfig (empty settings: no ads). It applies the interstitial interval, turns the state
// machine's results into true or false, reports advertisement starts, completions and revenue
// to analytics (IAnalyticService, when registered) and publishes the rewarded readiness.
//
// Interval: an interstitial is shown only when the timer has reached the interval. The timer
// runs (game time) between the end of play and the next start of play once InitializeStream
// connected it, and restarts from 0 after each completed advertisement; the interval is 1 s at
// every level. Without InitializeStream both stay 0 and every request passes.
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/streams/ValueSubject.h"
#include "kit/ad/AdManager.h"
#include "services/ad/IAdService.h"
#include "services/ad/IMaxService.h"
#include "services/ad/secret/SecretConfig.h"

namespace Engine {
class GameObject;
}
namespace Tavrel {
class FirebaseWrapper;
}

namespace Tavrel::HcAd {

class GameAdManager final : public Engine::Component, public IAdService, public IMaxService {
 public:
  GameAdManager();
  ~GameAdManager() override;

  /// Before Initialize: other settings (tests) and other outside services than the local ones.
  void SetConfig(std::unique_ptr<Secret::SecretConfig> config) { _config = std::move(config); }
  void SetOutsideServices(std::shared_ptr<Sdk::IAdMediationSdk> mediation,
                          std::shared_ptr<Sdk::IAttributionSdk> attribution);

  /// Creates the state machine. `firebaseWrapper` (may be null; it must outlive this component)
  /// receives the state machine's error reports as the analytics error event. `dummyAdObject`
  /// is not used. `emulateGdpr` is the consent requirement the simulated service reports. The
  /// keys are never logged.
  void Initialize(Tavrel::FirebaseWrapper* firebaseWrapper, Engine::GameObject* dummyAdObject, bool emulateGdpr);

  // IAdService
  std::optional<bool> NeedsGdprConsent() override;
  Engine::Observable<bool> RewardedAdReadyStream() const override { return rewardedAdReadySubject.AsObservable(); }
  void ShowInterstitial(BeginCallback onBegin, EndCallback onEnd) override;
  void ShowRewardedAd(const std::string& placement, BeginCallback onBegin, EndCallback onEnd) override;
  void InitializeStream(Engine::Observable<Engine::Unit> onGameStartStream,
                        Engine::Observable<Engine::Unit> onGameEndStream,
                        Engine::Observable<int> onLevelChangedStream) override;
  void TryStartBanner() override;
  Engine::Routine WaitForReady() override;
  void StartAd(bool removeAdsPurchased) override;

  // IMaxService
  void ShowMediationDebugger() override;

  void SetInterstitialInterval(float second) { _interstitialFrequency = second; }
  void ResetInterstitialTimer() { _interstitialTimer = 0; }
  /// No more interstitials for the run.
  void disableAd() { _interstitialTimer = -std::numeric_limits<float>::max(); }
  void OnTimeout();
  bool rewardedReady();
  bool ready();

  /// The interval for a level: 1 s at every level.
  static float InterstitialIntervalFor(int level);
  /// Analytics placement of a revenue event: "Interstitial", "Reward", "Banner".
  static const char* RevenuePlacement(Tavrel::AdManager::AdType type);

  // Read by tests and the check scene.
  Tavrel::AdManager* Inner() const { return _inner.get(); }
  float InterstitialTimer() const { return _interstitialTimer; }
  float InterstitialFrequency() const { return _interstitialFrequency; }

  void Update() override;
  void OnApplicationPause(bool paused) override;

 private:
  enum class Kind { Interstitial, Rewarded };
  void Show(Kind kind, const std::string& placement, BeginCallback onBegin, EndCallback onEnd);
  void OnRevenuePaid(Tavrel::AdManager::AdType type, double value);

  std::unique_ptr<Secret::SecretConfig> _config;
  std::unique_ptr<Tavrel::AdManager> _inner;
  float _interstitialFrequency = 0;
  float _interstitialTimer = 0;
  bool _isInterstitialTimerEnabled = false;
  bool _isBannerStarted = false;
  Engine::ValueSubject<bool> rewardedAdReadySubject{false};
  bool lastFrameRewardedAdReady = false;
  std::shared_ptr<Sdk::IAdMediationSdk> mediationSdk;
  std::shared_ptr<Sdk::IAttributionSdk> attributionSdk;
};

}  // namespace Tavrel::HcAd
