#pragma once
// IAdMediationSdk: what the game's kit needs of an outside ad-mediation service. One SDK serves
// three ad formats, each shown from an ad unit (an identifier given by the mediation service):
// full-screen interstitials, rewarded advertisements and a banner.
//
// Calling order: SetInitializedHandler, SetSdkKey, InitializeSdk; the initialised handler is
// called once the service is ready (on the main thread, possibly inside InitializeSdk). After
// that, SetEventHandler per format, then load, readiness, show and banner calls.
// Every handler runs on the main thread; an implementation may call one inside the call that
// caused it (a load that fails at once), so callers set their own state before asking.
//
// Ad-unit identifiers and the key are settings of the build: implementations never write them
// to the log.
#include <functional>
#include <string>

namespace Sdk {

enum class AdFormat { Interstitial = 0, Rewarded = 1, Banner = 2 };

/// "Interstitial", "Rewarded", "Banner".
const char* AdFormatName(AdFormat format);

/// Whether the service asks the user's consent to personal-data processing in this region.
enum class ConsentDialogState { Unknown = 0, Applies = 1, DoesNotApply = 2 };

/// "Unknown", "Applies", "DoesNotApply".
const char* ConsentDialogStateName(ConsentDialogState state);

struct SdkConfiguration {
  ConsentDialogState consentDialogState = ConsentDialogState::Unknown;
};

enum class AdEventType {
  Loaded,
  LoadFailed,
  DisplayFailed,
  Displayed,
  Clicked,
  Hidden,
  /// Rewarded format only: the user earned the reward.
  ReceivedReward,
  /// The advertisement earned revenue; `revenue` holds it.
  RevenuePaid,
};

struct AdEvent {
  AdFormat format = AdFormat::Interstitial;
  AdEventType type = AdEventType::Loaded;
  std::string adUnitId;
  /// Revenue in currency units (RevenuePaid); may be 0 or less when the network reports none.
  double revenue = 0;
  /// Error code and text (LoadFailed, DisplayFailed).
  int errorCode = 0;
  std::string errorMessage;
  /// Reward label and amount (ReceivedReward).
  std::string rewardLabel;
  int rewardAmount = 0;
};

enum class BannerPosition { BottomCenter, TopCenter };

class IAdMediationSdk {
 public:
  using InitializedHandler = std::function<void(const SdkConfiguration&)>;
  using EventHandler = std::function<void(const AdEvent&)>;

  virtual ~IAdMediationSdk() = default;

  virtual void SetInitializedHandler(InitializedHandler handler) = 0;
  virtual void SetSdkKey(const std::string& sdkKey) = 0;
  virtual void InitializeSdk() = 0;
  /// Declares the user's answer to the consent question.
  virtual void SetHasUserConsent(bool consent) = 0;

  /// Receives every event of `format` (replaces an earlier handler; an empty one removes it).
  virtual void SetEventHandler(AdFormat format, EventHandler handler) = 0;

  /// Interstitial and rewarded formats.
  virtual void LoadAd(AdFormat format, const std::string& adUnitId) = 0;
  virtual bool IsAdReady(AdFormat format, const std::string& adUnitId) = 0;
  virtual void ShowAd(AdFormat format, const std::string& adUnitId) = 0;

  virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
  /// RGBA, 0..1.
  virtual void SetBannerBackgroundColor(const std::string& adUnitId, float r, float g, float b, float a) = 0;
  virtual void ShowBanner(const std::string& adUnitId) = 0;
  virtual void HideBanner(const std::string& adUnitId) = 0;

  /// Opens the service's own screen that lists its networks and their state.
  virtual void ShowMediationDebugger() = 0;
};

}  // namespace Sdk
