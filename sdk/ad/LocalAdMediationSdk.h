#pragma once
// LocalAdMediationSdk: the ad-mediation service of the desktop and web builds, which have no ad
// network. It reports itself initialised (consent does not apply: no personal data leaves the
// device), answers every load with a "no fill" failure, is never ready and shows nothing, so
// the game runs as it would with no advertisement available. Its answers come through
// Sdk::MainThreadQueue, at the start of the next frame, never inside the call that asked;
// answers still queued when it is destroyed are dropped.
#include <array>
#include <memory>

#include "sdk/ad/IAdMediationSdk.h"

namespace Sdk {

class LocalAdMediationSdk final : public IAdMediationSdk {
 public:
  static constexpr int NO_FILL_ERROR_CODE = 204;

  void SetInitializedHandler(InitializedHandler handler) override;
  void SetSdkKey(const std::string& sdkKey) override;
  void InitializeSdk() override;
  void SetHasUserConsent(bool consent) override;
  void SetEventHandler(AdFormat format, EventHandler handler) override;
  void LoadAd(AdFormat format, const std::string& adUnitId) override;
  bool IsAdReady(AdFormat format, const std::string& adUnitId) override;
  void ShowAd(AdFormat format, const std::string& adUnitId) override;
  void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
  void SetBannerBackgroundColor(const std::string& adUnitId, float r, float g, float b, float a) override;
  void ShowBanner(const std::string& adUnitId) override;
  void HideBanner(const std::string& adUnitId) override;
  void ShowMediationDebugger() override;
  ~LocalAdMediationSdk() override;

 private:
  /// Delivers `event` to the handler of `format` from the main-thread queue.
  void Post(AdFormat format, AdEvent event);
  InitializedHandler initialized;
  /// Read by queued answers: false once this service is gone.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  std::array<EventHandler, 3> handlers;
  bool ready = false;
};

}  // namespace Sdk
