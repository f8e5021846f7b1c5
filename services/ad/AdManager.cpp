/*
 * Runs a stand-alone ad cycle on top of a mediation service. Awake installs the services, Start
 * hands over the key, and the service's initialized callback then registers the event handlers and
 * requests the first advertisements. From there events drive the reloads, while the show methods
 * only use what is already loaded. The initialized flag and the unit ids guard the load, show and
 * hide calls, so an empty unit id turns its format off.
 */
#include "services/ad/AdManager.h"

#include <utility>

#include "engine/core/Log.h"
#include "sdk/ad/LocalAdMediationSdk.h"
#include "sdk/attribution/LocalAttributionSdk.h"
#include "services/ad/SecretConfig.h"

namespace Tavrel::HcAd {

using Sdk::AdEventType;
using Sdk::AdFormat;

void AdManager::Awake() {
  if (!_config) _config = std::make_unique<SecretConfig>();
  // A config set earlier is kept, but the services are replaced here, so other services have to be
  // set after Awake and before Start.
  SetOutsideServices(std::make_shared<Sdk::LocalAdMediationSdk>(), std::make_shared<Sdk::LocalAttributionSdk>());
}

void AdManager::SetOutsideServices(std::shared_ptr<Sdk::IAdMediationSdk> mediation,
                                   std::shared_ptr<Sdk::IAttributionSdk> attribution) {
  // The handler captures this component, so the previous service must let go of it before being
  // replaced.
  if (mediationSdk) mediationSdk->SetInitializedHandler({});
  mediationSdk = std::move(mediation);
  attributionSdk = std::move(attribution);
  mediationSdk->SetInitializedHandler([this](const Sdk::SdkConfiguration&) { OnSdkInitialized(); });
}

void AdManager::Start() {
  // Without a key initialized stays false, and later loads, shows and banner calls do nothing.
  const std::string key = _config->maxSdkKey();
  if (key.empty()) return;
  interstitialUnitId = _config->maxInterstitialAdUnitId();
  rewardedUnitId = _config->maxRewardedAdUnitId();
  bannerUnitId = _config->maxBannerAdUnitId();
  mediationSdk->SetSdkKey(key);
  mediationSdk->InitializeSdk();
  ConnectTenjin();
  initialized = true;
}

void AdManager::OnDestroy() {
  if (!mediationSdk) return;
  HideBanner();
  // The service is shared and may outlive this component, so the handlers that capture it are
  // removed.
  mediationSdk->SetInitializedHandler({});
  for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded}) mediationSdk->SetEventHandler(f, {});
}

void AdManager::OnSdkInitialized() {
  for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded}) {
    // The handler goes in before the load so that no early event of that load is missed.
    mediationSdk->SetEventHandler(f, [this, f](const Sdk::AdEvent& e) { OnEvent(f, e); });
    Load(f);
  }
  if (!bannerUnitId.empty()) mediationSdk->CreateBanner(bannerUnitId, Sdk::BannerPosition::BottomCenter);
}

void AdManager::OnEvent(AdFormat format, const Sdk::AdEvent& event) {
  switch (event.type) {
    // Only a failed load waits; reloading at once could loop through failures without a pause.
    case AdEventType::LoadFailed: StartRoutine(LoadLaterCo(format)); break;
    case AdEventType::DisplayFailed:
    case AdEventType::Hidden: Load(format); break;
    default: break;
  }
}

Engine::Routine AdManager::LoadLaterCo(AdFormat format) {
  co_await Engine::WaitSeconds{LOAD_RETRY_SECONDS};
  Load(format);
}

const std::string& AdManager::UnitOf(AdFormat format) const {
  return format == AdFormat::Interstitial ? interstitialUnitId
         : format == AdFormat::Rewarded   ? rewardedUnitId
                                          : bannerUnitId;
}

void AdManager::Load(AdFormat format) {
  if (initialized && !UnitOf(format).empty()) mediationSdk->LoadAd(format, UnitOf(format));
}

bool AdManager::TryShowMaxInterstitial() {
  if (!initialized || interstitialUnitId.empty() ||
      !mediationSdk->IsAdReady(AdFormat::Interstitial, interstitialUnitId))
    return false;
  mediationSdk->ShowAd(AdFormat::Interstitial, interstitialUnitId);
  return true;
}

bool AdManager::TryShowMaxRewardedAd() {
  if (!initialized || rewardedUnitId.empty() || !mediationSdk->IsAdReady(AdFormat::Rewarded, rewardedUnitId))
    return false;
  mediationSdk->ShowAd(AdFormat::Rewarded, rewardedUnitId);
  return true;
}

void AdManager::ShowBanner() {
  if (initialized && !bannerUnitId.empty()) mediationSdk->ShowBanner(bannerUnitId);
}

void AdManager::HideBanner() {
  if (initialized && !bannerUnitId.empty()) mediationSdk->HideBanner(bannerUnitId);
}

void AdManager::ConnectTenjin() {
  const std::string key = _config->tenjinApiKey();
  if (key.empty()) return;
  if (Sdk::IAttributionInstance* instance = attributionSdk->GetInstance(key)) instance->Connect();
}

void AdManager::OnApplicationPause(bool paused) {
  if (!paused) ConnectTenjin();
}

}  // namespace Tavrel::HcAd
