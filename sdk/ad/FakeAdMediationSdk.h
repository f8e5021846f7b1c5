#pragma once
// FakeAdMediationSdk: a scriptable ad-mediation service for tests. It records every call,
// finishes initialisation only when told (FinishInitialization), answers readiness from what
// the test set (SetReady), and delivers the events the test emits to the handlers the caller
// registered. Nothing happens by itself.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "sdk/ad/IAdMediationSdk.h"

namespace Sdk {

class FakeAdMediationSdk final : public IAdMediationSdk {
 public:
  /// Every call except readiness queries, in order: "SetSdkKey", "InitializeSdk",
  /// "SetHasUserConsent true", "LoadAd Interstitial UNIT", "ShowAd Rewarded UNIT",
  /// "CreateBanner UNIT BottomCenter", "SetBannerBackgroundColor UNIT 1 1 1 1", "ShowBanner UNIT",
  /// "HideBanner UNIT", "ShowMediationDebugger".
  std::vector<std::string> calls;
  std::string sdkKey;
  std::optional<bool> userConsent;
  /// Readiness queries per format.
  std::array<int, 3> readyQueries{};

  /// Calls recorded that start with `prefix`.
  int Count(const std::string& prefix) const;
  /// Calls the initialised handler (as the service does once it has started).
  void FinishInitialization(ConsentDialogState consent);
  /// What IsAdReady answers for `format` from now on (for any unit).
  void SetReady(AdFormat format, bool value);
  bool HasEventHandler(AdFormat format) const;
  /// Delivers an event of `format` to its handler, if one is set.
  void Emit(AdFormat format, AdEventType type, double revenue = 0);
  void Emit(const AdEvent& event);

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

 private:
  InitializedHandler initialized;
  std::array<EventHandler, 3> handlers;
  std::array<bool, 3> ready{};
};

}  // namespace Sdk
