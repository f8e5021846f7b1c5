#pragma once
// Tavrel::HcAd::AdManager: the kit's older stand-alone ad component, kept for scenes that drive
// advertising by themselves (AdKicker); the game's own service is GameAdManager. It starts the
// outside mediation service with the settings of SecretConfig (none with an empty key), keeps one
// interstitial and one rewarded advertisement loaded (a failed load is retried after 3 s of game
// time, a shown or failed one is replaced at once), creates the banner at the bottom centre and
// shows it on ShowBanner. Install attribution is connected at start and on every resume.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "sdk/ad/IAdMediationSdk.h"
#include "sdk/attribution/IAttributionSdk.h"
#include "services/ad/secret/SecretConfig.h"

namespace Tavrel::HcAd {

class AdManager final : public Engine::Component {
 public:
  static constexpr float LOAD_RETRY_SECONDS = 3.0f;

  /// Before the scene starts: other settings and outside services than the local ones (tests).
  void SetConfig(std::unique_ptr<Secret::SecretConfig> config) { _config = std::move(config); }
  void SetOutsideServices(std::shared_ptr<Sdk::IAdMediationSdk> mediation,
                          std::shared_ptr<Sdk::IAttributionSdk> attribution);

  /// Shows an interstitial: true when started, a unit is set and one is ready.
  bool TryShowMaxInterstitial();
  bool TryShowMaxRewardedAd();
  void ShowBanner();
  bool IsInitialized() const { return initialized; }

  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  void OnSdkInitialized();
  void OnEvent(Sdk::AdFormat format, const Sdk::AdEvent& event);
  void Load(Sdk::AdFormat format);
  Engine::Routine LoadLaterCo(Sdk::AdFormat format);
  void HideBanner();
  void ConnectTenjin();
  const std::string& UnitOf(Sdk::AdFormat format) const;

  std::unique_ptr<Secret::SecretConfig> _config;
  std::shared_ptr<Sdk::IAdMediationSdk> mediationSdk;
  std::shared_ptr<Sdk::IAttributionSdk> attributionSdk;
  std::string interstitialUnitId, rewardedUnitId, bannerUnitId;
  bool initialized = false;
};

}  // namespace Tavrel::HcAd
