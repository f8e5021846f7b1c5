/*
 * Passes load, show and banner calls on to a shared mediation service and turns the service's
 * events back into the callbacks held by the base class. The constructor starts initialisation,
 * OnSdkInitialized stores the consent answer, and Start then registers the interstitial and
 * rewarded handlers. Registering sets interstitialInitialized or rewardedInitialized, and later
 * load, readiness and show calls rest on these flags: one set means that sdk is not null and the
 * unit identifier is not empty. The banner has its own path, registered at the first StartBanner.
 */
#include "kit/ad/MaxSdkWrapper.h"

#include <utility>

#include "engine/core/Log.h"

namespace Tavrel {

using Sdk::AdEventType;
using Sdk::AdFormat;

MaxSdkWrapper::MaxSdkWrapper(Callbacks callbacks, std::shared_ptr<Sdk::IAdMediationSdk> sdk, const std::string& sdkKey,
                             std::string interstitialUnitId, std::string rewardedUnitId, std::string bannerUnitId)
    : MaxSdkWrapperBase(std::move(callbacks)), sdk(std::move(sdk)) {
  if (sdkKey.empty() || !this->sdk) {
    Engine::Log::Error("MaxSdkWrapper: key is empty.");
    this->sdk.reset();
    // With sdk null and this flag true, a wait for SdkReady ends at once, while the null tests in
    // Start keep both format flags false.
    sdkInitialized = true;
    return;
  }
  this->interstitialUnitId = std::move(interstitialUnitId);
  this->rewardedUnitId = std::move(rewardedUnitId);
  this->bannerUnitId = std::move(bannerUnitId);
  // The handler and the unit identifiers are in place before InitializeSdk, so an answer delivered
  // during that call is handled as well.
  this->sdk->SetInitializedHandler([this](const Sdk::SdkConfiguration& c) { OnSdkInitialized(c); });
  this->sdk->SetSdkKey(sdkKey);
  this->sdk->InitializeSdk();
}

MaxSdkWrapper::~MaxSdkWrapper() {
  if (!sdk) return;
  // The handlers point at this wrapper; a later wrapper over the same service registers anew.
  sdk->SetInitializedHandler({});
  // The flags limit this to handlers registered here, leaving formats that were never started
  // untouched.
  if (interstitialInitialized) sdk->SetEventHandler(AdFormat::Interstitial, {});
  if (rewardedInitialized) sdk->SetEventHandler(AdFormat::Rewarded, {});
  if (bannerEventsRegistered) sdk->SetEventHandler(AdFormat::Banner, {});
}

void MaxSdkWrapper::OnSdkInitialized(const Sdk::SdkConfiguration& configuration) {
  Engine::Log::Info(std::string("MaxSdkBase.ConsentDialogState= ") +
                    Sdk::ConsentDialogStateName(configuration.consentDialogState));
  switch (configuration.consentDialogState) {
    case Sdk::ConsentDialogState::Unknown: needsConsentDialog.reset(); break;
    case Sdk::ConsentDialogState::Applies: needsConsentDialog = true; break;
    case Sdk::ConsentDialogState::DoesNotApply: needsConsentDialog = false; break;
  }
  // Set after the switch, so whoever sees SdkReady true also finds the consent answer stored.
  sdkInitialized = true;
}

void MaxSdkWrapper::Start() {
  // An optional without a value does not equal true, so unknown consent sends nothing. That also
  // covers the null sdk of an empty key, where no answer is ever stored. Consent goes out before
  // the flags below permit the first load.
  if (NeedsGdprConsent() == true) {
    Engine::Log::Info("MaxSdkWrapper.Start() : MaxSdk.SetHasUserConsent(true)");
    sdk->SetHasUserConsent(true);
  }
  if (sdkInitialized && sdk && !interstitialUnitId.empty() && !interstitialInitialized) {
    sdk->SetEventHandler(AdFormat::Interstitial, [this](const Sdk::AdEvent& e) { OnInterstitialEvent(e); });
    interstitialInitialized = true;
  }
  if (sdkInitialized && sdk && !rewardedUnitId.empty() && !rewardedInitialized) {
    sdk->SetEventHandler(AdFormat::Rewarded, [this](const Sdk::AdEvent& e) { OnRewardedEvent(e); });
    rewardedInitialized = true;
  }
}

bool MaxSdkWrapper::StartBanner() {
  if (sdkInitialized && sdk && !bannerUnitId.empty()) {
    // Repeated calls create and show the banner again but register its handler once.
    if (!bannerEventsRegistered) {
      sdk->SetEventHandler(AdFormat::Banner, [this](const Sdk::AdEvent& e) { OnBannerEvent(e); });
      bannerEventsRegistered = true;
    }
    sdk->CreateBanner(bannerUnitId, Sdk::BannerPosition::BottomCenter);
    sdk->SetBannerBackgroundColor(bannerUnitId, 1, 1, 1, 1);
    sdk->ShowBanner(bannerUnitId);
  }
  return false;
}

void MaxSdkWrapper::HideBanner() {
  if (sdkInitialized && sdk && !bannerUnitId.empty()) sdk->HideBanner(bannerUnitId);
}

bool MaxSdkWrapper::InterstitialReady() {
  // The flag is tested first because sdk may be null while it is false.
  return interstitialInitialized && sdk->IsAdReady(AdFormat::Interstitial, interstitialUnitId);
}

bool MaxSdkWrapper::RewardedReady() {
  return rewardedInitialized && sdk->IsAdReady(AdFormat::Rewarded, rewardedUnitId);
}

void MaxSdkWrapper::LoadInterstitial() {
  if (interstitialInitialized) sdk->LoadAd(AdFormat::Interstitial, interstitialUnitId);
}

void MaxSdkWrapper::LoadRewarded() {
  if (rewardedInitialized) sdk->LoadAd(AdFormat::Rewarded, rewardedUnitId);
}

void MaxSdkWrapper::ShowInterstitial() {
  if (InterstitialReady()) {
    Engine::Log::Info("MaxSdk.ShowInterstitial");
    sdk->ShowAd(AdFormat::Interstitial, interstitialUnitId);
  } else {
    // Nothing to show: a load failure makes the state machine schedule a reload.
    Invoke(callbacks.OnInterstitialLoadFailed);
  }
}

void MaxSdkWrapper::ShowRewarded() {
  if (RewardedReady()) {
    Engine::Log::Info("MaxSdk.ShowRewarded");
    sdk->ShowAd(AdFormat::Rewarded, rewardedUnitId);
  } else {
    Invoke(callbacks.OnRewardedLoadFailed);
  }
}

void MaxSdkWrapper::ShowMediationDebugger() {
  if (sdkInitialized && sdk) sdk->ShowMediationDebugger();
}

void MaxSdkWrapper::OnInterstitialEvent(const Sdk::AdEvent& e) {
  switch (e.type) {
    case AdEventType::Loaded: break;
    case AdEventType::LoadFailed: Invoke(callbacks.OnInterstitialLoadFailed); break;
    case AdEventType::DisplayFailed: Invoke(callbacks.OnInterstitialFailedToDisplay); break;
    case AdEventType::Displayed: Invoke(callbacks.OnInterstitialDisplayed); break;
    case AdEventType::Clicked: Invoke(callbacks.OnInterstitialClicked); break;
    case AdEventType::Hidden: Invoke(callbacks.OnInterstitialHidden); break;
    case AdEventType::ReceivedReward: break;
    case AdEventType::RevenuePaid:
      // A revenue of 0.02 is passed on, while 0 or -1 is dropped, which keeps the callback's
      // promise that its value is above 0.
      if (e.revenue > 0) Invoke(callbacks.OnInterstitialRevenuePaid, e.revenue);
      break;
  }
}

void MaxSdkWrapper::OnRewardedEvent(const Sdk::AdEvent& e) {
  switch (e.type) {
    case AdEventType::Loaded: break;
    case AdEventType::LoadFailed: Invoke(callbacks.OnRewardedLoadFailed); break;
    case AdEventType::DisplayFailed: Invoke(callbacks.OnRewardedFailedToDisplay); break;
    case AdEventType::Displayed: Invoke(callbacks.OnRewardedDisplayed); break;
    case AdEventType::Clicked: Invoke(callbacks.OnRewardedClicked); break;
    case AdEventType::Hidden: Invoke(callbacks.OnRewardedHidden); break;
    // Reward and hidden are separate events, forwarded in the order the service sends them.
    case AdEventType::ReceivedReward: Invoke(callbacks.OnRewardedReceivedReward); break;
    case AdEventType::RevenuePaid:
      if (e.revenue > 0) Invoke(callbacks.OnRewardedRevenuePaid, e.revenue);
      break;
  }
}

void MaxSdkWrapper::OnBannerEvent(const Sdk::AdEvent& e) {
  switch (e.type) {
    case AdEventType::Loaded: Invoke(callbacks.OnBannerLoaded); break;
    case AdEventType::Clicked: Invoke(callbacks.OnBannerClicked); break;
    case AdEventType::RevenuePaid:
      if (e.revenue > 0) Invoke(callbacks.OnBannerRevenuePaid, e.revenue);
      break;
    // A banner that fails to load ends here, as Callbacks has no member for it.
    default: break;
  }
}

}  // namespace Tavrel
