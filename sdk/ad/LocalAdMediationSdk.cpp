#include "sdk/ad/LocalAdMediationSdk.h"

#include <utility>

#include "engine/core/Log.h"

namespace Sdk {

void LocalAdMediationSdk::SetInitializedHandler(InitializedHandler handler) { initialized = std::move(handler); }

// The key is accepted and forgotten: nothing here talks to a network.
void LocalAdMediationSdk::SetSdkKey(const std::string&) {}

void LocalAdMediationSdk::InitializeSdk() {
  if (ready) return;
  ready = true;
  Engine::Log::Info("LocalAdMediationSdk: no ad network in this build; advertisements never load");
  if (initialized) initialized(SdkConfiguration{ConsentDialogState::DoesNotApply});
}

void LocalAdMediationSdk::SetHasUserConsent(bool) {}

void LocalAdMediationSdk::SetEventHandler(AdFormat format, EventHandler handler) {
  handlers[static_cast<int>(format)] = std::move(handler);
}

void LocalAdMediationSdk::LoadAd(AdFormat format, const std::string& adUnitId) {
  AdEvent event;
  event.type = AdEventType::LoadFailed;
  event.adUnitId = adUnitId;
  event.errorCode = NO_FILL_ERROR_CODE;
  event.errorMessage = "no fill";
  Emit(format, std::move(event));
}

bool LocalAdMediationSdk::IsAdReady(AdFormat, const std::string&) { return false; }

void LocalAdMediationSdk::ShowAd(AdFormat format, const std::string& adUnitId) {
  AdEvent event;
  event.type = AdEventType::DisplayFailed;
  event.adUnitId = adUnitId;
  event.errorMessage = "not ready";
  Emit(format, std::move(event));
}

void LocalAdMediationSdk::CreateBanner(const std::string&, BannerPosition) {}
void LocalAdMediationSdk::SetBannerBackgroundColor(const std::string&, float, float, float, float) {}
void LocalAdMediationSdk::ShowBanner(const std::string&) {}
void LocalAdMediationSdk::HideBanner(const std::string&) {}

void LocalAdMediationSdk::ShowMediationDebugger() {
  Engine::Log::Info("LocalAdMediationSdk: no mediation debugger without an ad network");
}

void LocalAdMediationSdk::Emit(AdFormat format, AdEvent event) {
  event.format = format;
  // A copy: the handler may replace itself.
  if (EventHandler handler = handlers[static_cast<int>(format)]) handler(event);
}

}  // namespace Sdk
