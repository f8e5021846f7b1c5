#pragma once
// MaxSdkWrapperBase: the ad state machine's (AdManager's) view of an ad-mediation service. Two
// implementations: MaxSdkWrapper over the outside service (sdk/ad) and MaxSdkWrapperDummy, a
// simulated service for development builds. Both call the callbacks on the main thread; any
// callback may be empty.
//
// The state machine calls Start once after SdkReady became true, Update every frame once
// started, the load operations whenever its retry timers expire, and the show operations only
// after the matching readiness was true.
#include <functional>
#include <optional>

namespace Tavrel {

class MaxSdkWrapperBase {
 public:
  /// The event handlers of the wrapper's user, copied into the wrapper when it is made.
  struct Callbacks {
    std::function<void()> OnBannerLoaded;
    std::function<void()> OnBannerClicked;
    /// Revenue in currency units, always > 0.
    std::function<void(double)> OnBannerRevenuePaid;
    std::function<void()> OnInterstitialLoadFailed;
    std::function<void()> OnInterstitialFailedToDisplay;
    std::function<void()> OnInterstitialDisplayed;
    std::function<void()> OnInterstitialClicked;
    std::function<void()> OnInterstitialHidden;
    std::function<void(double)> OnInterstitialRevenuePaid;
    std::function<void()> OnRewardedLoadFailed;
    std::function<void()> OnRewardedFailedToDisplay;
    std::function<void()> OnRewardedDisplayed;
    std::function<void()> OnRewardedClicked;
    std::function<void()> OnRewardedReceivedReward;
    std::function<void()> OnRewardedHidden;
    std::function<void(double)> OnRewardedRevenuePaid;
  };

  explicit MaxSdkWrapperBase(Callbacks callbacks) : callbacks(std::move(callbacks)) {}
  virtual ~MaxSdkWrapperBase() = default;
  MaxSdkWrapperBase(const MaxSdkWrapperBase&) = delete;
  MaxSdkWrapperBase& operator=(const MaxSdkWrapperBase&) = delete;

  /// Prepares interstitials, rewarded advertisements and (where there is one) the screen.
  virtual void Start() = 0;
  /// Shows the banner. The result is not relied on.
  virtual bool StartBanner() = 0;
  virtual void HideBanner() = 0;
  /// The service has finished initialising.
  virtual bool SdkReady() = 0;
  /// Whether consent applies: no value while the service does not know.
  virtual std::optional<bool> NeedsGdprConsent() = 0;
  virtual bool InterstitialReady() = 0;
  virtual bool RewardedReady() = 0;
  virtual void LoadInterstitial() = 0;
  virtual void LoadRewarded() = 0;
  virtual void ShowInterstitial() = 0;
  virtual void ShowRewarded() = 0;
  /// Once per frame; nothing by default.
  virtual void Update() {}
  /// Opens the service's debugger; nothing by default.
  virtual void ShowMediationDebugger() {}

 protected:
  static void Invoke(const std::function<void()>& callback) {
    if (callback) callback();
  }
  static void Invoke(const std::function<void(double)>& callback, double value) {
    if (callback) callback(value);
  }

  Callbacks callbacks;
};

}  // namespace Tavrel
