#pragma once
// MaxSdkWrapper: MaxSdkWrapperBase over an outside ad-mediation service (Sdk::IAdMediationSdk).
// It initialises the service with its key, registers for its events once each ad format is
// started and turns them into the plain callbacks, dropping unit identifiers and error details
// and passing on only revenue above 0.
//
// An empty key is the build without ads: the wrapper logs "MaxSdkWrapper: key is empty." and
// reports itself initialised at once, but no ad format ever starts, so nothing loads or shows.
// The key and the unit identifiers are never written to the log.
#include <memory>
#include <optional>
#include <string>

#include "kit/ad/MaxSdkWrapperBase.h"
#include "sdk/ad/IAdMediationSdk.h"

namespace Tavrel {

class MaxSdkWrapper final : public MaxSdkWrapperBase {
 public:
  MaxSdkWrapper(Callbacks callbacks, std::shared_ptr<Sdk::IAdMediationSdk> sdk, const std::string& sdkKey,
                std::string interstitialUnitId, std::string rewardedUnitId, std::string bannerUnitId);
  ~MaxSdkWrapper() override;

  void Start() override;
  bool StartBanner() override;
  void HideBanner() override;
  bool SdkReady() override { return sdkInitialized; }
  std::optional<bool> NeedsGdprConsent() override { return needsConsentDialog; }
  bool InterstitialReady() override;
  bool RewardedReady() override;
  void LoadInterstitial() override;
  void LoadRewarded() override;
  void ShowInterstitial() override;
  void ShowRewarded() override;
  void ShowMediationDebugger() override;

 private:
  void OnSdkInitialized(const Sdk::SdkConfiguration& configuration);
  void OnInterstitialEvent(const Sdk::AdEvent& event);
  void OnRewardedEvent(const Sdk::AdEvent& event);
  void OnBannerEvent(const Sdk::AdEvent& event);

  std::shared_ptr<Sdk::IAdMediationSdk> sdk;
  bool sdkInitialized = false;
  bool interstitialInitialized = false;
  bool rewardedInitialized = false;
  bool bannerEventsRegistered = false;
  std::string interstitialUnitId;
  std::string rewardedUnitId;
  std::string bannerUnitId;
  std::optional<bool> needsConsentDialog;
};

}  // namespace Tavrel
