/*
 * Answers ad requests with failures, or with nothing, and needs no network. Each answer is a
 * closure on the main-thread queue that holds a plain pointer to this object and a weak one to its
 * alive flag, and it checks the flag before touching any member. Handlers are looked up on
 * delivery, not at the request, so one set in between still gets the answer.
 */
#include "sdk/ad/LocalAdMediationSdk.h"

#include <utility>

#include "engine/core/Log.h"
#include "sdk/MainThreadQueue.h"

namespace Sdk {

void LocalAdMediationSdk::SetInitializedHandler(InitializedHandler handler) { initialized = std::move(handler); }

// The key is accepted and forgotten: nothing here talks to a network.
void LocalAdMediationSdk::SetSdkKey(const std::string&) {}

LocalAdMediationSdk::~LocalAdMediationSdk() { *alive = false; }

void LocalAdMediationSdk::InitializeSdk() {
  // A repeated call posts no second notification. The flag means started; it has no bearing on
  // IsAdReady.
  if (ready) return;
  ready = true;
  Engine::Log::Info("LocalAdMediationSdk: no ad network in this build; advertisements never load");
  // The weak pointer keeps a waiting closure from prolonging the flag's life: once the service is
  // gone, the lock fails and the captured pointer is not used.
  MainThreadQueue::Post([this, alive = std::weak_ptr<bool>(alive)] {
    const auto live = alive.lock();
    if (live && *live && initialized) initialized(SdkConfiguration{ConsentDialogState::DoesNotApply});
  });
}

void LocalAdMediationSdk::SetHasUserConsent(bool) {}

void LocalAdMediationSdk::SetEventHandler(AdFormat format, EventHandler handler) {
  handlers[static_cast<int>(format)] = std::move(handler);
}

// The event leaves its format unset here, since Post fills it in.
void LocalAdMediationSdk::LoadAd(AdFormat format, const std::string& adUnitId) {
  AdEvent event;
  event.type = AdEventType::LoadFailed;
  event.adUnitId = adUnitId;
  event.errorCode = NO_FILL_ERROR_CODE;
  event.errorMessage = "no fill";
  Post(format, std::move(event));
}

bool LocalAdMediationSdk::IsAdReady(AdFormat, const std::string&) { return false; }

// The error code stays 0, so only the type and text tell this failure from a load without fill.
void LocalAdMediationSdk::ShowAd(AdFormat format, const std::string& adUnitId) {
  AdEvent event;
  event.type = AdEventType::DisplayFailed;
  event.adUnitId = adUnitId;
  event.errorMessage = "not ready";
  Post(format, std::move(event));
}

void LocalAdMediationSdk::CreateBanner(const std::string&, BannerPosition) {}
void LocalAdMediationSdk::SetBannerBackgroundColor(const std::string&, float, float, float, float) {}
void LocalAdMediationSdk::ShowBanner(const std::string&) {}
void LocalAdMediationSdk::HideBanner(const std::string&) {}

void LocalAdMediationSdk::ShowMediationDebugger() {
  Engine::Log::Info("LocalAdMediationSdk: no mediation debugger without an ad network");
}

void LocalAdMediationSdk::Post(AdFormat format, AdEvent event) {
  // Without this the default, Interstitial, would stand, and a rewarded failure would reach the
  // interstitial handler.
  event.format = format;
  MainThreadQueue::Post([this, alive = std::weak_ptr<bool>(alive), event = std::move(event)] {
    const auto live = alive.lock();
    if (!live || !*live) return;
    // A copy: the handler may replace itself.
    if (EventHandler handler = handlers[static_cast<int>(event.format)]) handler(event);
  });
}

}  // namespace Sdk
