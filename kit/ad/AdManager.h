#pragma once
// AdManager: the engine-independent advertising core. It sits between the game's ad policy and
// an ad-mediation wrapper (MaxSdkWrapperBase: the outside service's wrapper or the simulated
// one) and owns one state machine for interstitial and rewarded advertisements:
//
//   NotInitialized --Initialize/InitializeDummy--> Initializing --Start (wrapper ready)--> Idle
//   Idle --ShowInterstitial (one ready)--> WaitingInterstitial --displayed--> PlayingInterstitial
//   Idle --ShowRewarded (one ready)--> WaitingRewarded --displayed--> PlayingRewarded
//   hidden / failed to display (either kind), and OnTimeout in states 4 to 7 --> Idle
//
// The displayed events move the machine to the playing state and the hidden and failed events
// to Idle whatever the state was; a mismatch is only reported. Every way back to Idle from an
// advertisement calls the stored end callback exactly once; a refused show request calls its
// own end callback at once (with the error, also returned) and leaves the stored ones alone.
//
// After a load failure the kind is loaded again after 3 s (loadExponentialSteps <= 0) or after
// 2^min(n, loadExponentialSteps) s for its n-th failure in a row. Anomalies (events in the wrong
// state, display failures, busy requests, time-outs, load-failure buckets) go through SendError
// to the error log and to the analytics error event. Install attribution is connected at Start
// and on every resume.
//
// A plain object: its owner calls Update once per frame (real time), on the main thread, which
// is also where the wrapper delivers its events. Not copyable or movable: the wrapper's
// callbacks point at it.
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "kit/ad/MaxSdkWrapperBase.h"
#include "sdk/ad/IAdMediationSdk.h"
#include "sdk/attribution/IAttributionSdk.h"

namespace Engine {
class Transform;
}

namespace Tavrel {

class AdManager {
 public:
  enum class StateType {
    NotInitialized = 0,
    Initializing = 1,
    /// Declared; no transition enters it.
    NotStarted = 2,
    Idle = 3,
    WaitingInterstitial = 4,
    PlayingInterstitial = 5,
    WaitingRewarded = 6,
    PlayingRewarded = 7,
  };
  enum class ErrorType {
    None = 0,
    NotInitiailized = 1,
    SdkNotReady = 2,
    NotStarted = 3,
    AlreadyPlaying = 4,
    NotLoaded = 5,
    InterstitialLoadFailed = 6,
    RewardedLoadFailed = 7,
    InterstitialDisplayFailed = 8,
    RewardedDisplayFailed = 9,
    Skipped = 10,
    Timeout = 11,
    Unknown = 12,
  };
  enum class AdType { Interstitial = 0, Rewarded = 1, Banner = 2 };

  static const char* StateName(StateType state);
  static const char* ErrorName(ErrorType error);
  /// 0 for x <= 0, else 10 to the smallest integer power not below log10(x): 1 -> 1,
  /// 2..10 -> 10, 11..100 -> 100.
  static int CeilToLog10(int x);

  /// Receives the text of each reported anomaly (the analytics error event).
  using ErrorEventSink = std::function<void(const std::string& message)>;
  using BeginCallback = std::function<void()>;
  using EndCallback = std::function<void(ErrorType)>;
  using RevenueCallback = std::function<void(AdType, double)>;

  /// `firebase` may be empty. The outside services default to the local ones of this platform
  /// (no ad network, a logging attribution service).
  explicit AdManager(ErrorEventSink firebase = {}, std::shared_ptr<Sdk::IAdMediationSdk> mediationSdk = nullptr,
                     std::shared_ptr<Sdk::IAttributionSdk> attributionSdk = nullptr);
  ~AdManager();
  AdManager(const AdManager&) = delete;
  AdManager& operator=(const AdManager&) = delete;

  /// The outside service's wrapper with the four mediation settings; keeps the attribution key.
  void Initialize(const std::string& maxSdkKey, const std::string& maxInterstitialUnitId,
                  const std::string& maxRewardedUnitId, const std::string& maxBannerUnitId,
                  const std::string& tenjinApiKey);
#if !VELMORANT_RELEASE
  /// The simulated wrapper, its screen under `parentTransform`.
  void InitializeDummy(Engine::Transform* parentTransform, bool needsGdprConsent);
#endif
  /// Any wrapper (tests, other services).
  void InitializeWith(std::unique_ptr<MaxSdkWrapperBase> wrapper, const std::string& tenjinApiKey = {});

  ErrorType Start(int loadExponentialSteps);
  ErrorType ShowInterstitial(BeginCallback onBegin, EndCallback onEnd);
  ErrorType ShowRewarded(BeginCallback onBegin, EndCallback onEnd);
  ErrorType StartBanner();
  ErrorType HideBanner();
  ErrorType ShowMediationDebugger();
  /// Once per frame, from creation on.
  void Update();
  /// Reconnects install attribution.
  void OnApplicationResume();
  /// Abandons the advertisement in progress.
  void OnTimeout();
  void SetRevenuePaidCallback(RevenueCallback callback) { onRevenuePaid = std::move(callback); }
  bool SendTenjinCustomEvent(const std::string& name);

  /// Idle and the wrapper's rewarded readiness, asked at most once a second (cached between).
  bool RewardedReady();
  bool InterstitialReady();
  bool SdkReady();
  bool playing() const;
  /// No value while there is no wrapper or it is not initialised.
  std::optional<bool> NeedsGdprConsent();

  StateType State() const { return state; }
  ErrorType LastError() const { return lastError; }
  /// The wrapper (tests, the check scene), or nullptr.
  MaxSdkWrapperBase* Wrapper() const { return maxSdkWrapper.get(); }
  /// Seconds until the next load of each kind; the largest float while none is due.
  float InterstitialDelayedLoadTimer() const { return interstitialDelayedLoadTimer; }
  float RewardedDelayedLoadTimer() const { return rewardedDelayedLoadTimer; }

  static constexpr float rewardedReadyFetchInterval = 1.0f;

 private:
  enum class Kind { Interstitial, Rewarded };

  void OnInterstitialLoadFailed();
  void OnInterstitialFailedToDisplay();
  void OnInterstitialDisplayed();
  void OnInterstitialHidden();
  void OnRewardedLoadFailed();
  void OnRewardedFailedToDisplay();
  void OnRewardedDisplayed();
  void OnRewardedReceivedReward();
  void OnRewardedHidden();
  void OnRevenuePaid(AdType type, double value);

  ErrorType Show(Kind kind, BeginCallback onBegin, EndCallback onEnd);
  /// Back to Idle: clears both stored callbacks, then calls the end callback with `result`.
  void EndAdvertisement(ErrorType result);
  void CallBegin();
  void LoadInterstitial();
  void LoadRewarded();
  void SetLoadDelay(float& timer, int failCount);
  void SendError(const std::string& message);
  void TrySendLoadFail(const std::string& functionName);
  void ConnectTenjin();
  static bool Offline();

  StateType state = StateType::NotInitialized;
  ErrorType lastError = ErrorType::None;
  MaxSdkWrapperBase::Callbacks callbacks;
  std::unique_ptr<MaxSdkWrapperBase> maxSdkWrapper;
  std::string tenjinApiKey;
  float interstitialDelayedLoadTimer = std::numeric_limits<float>::max();
  float rewardedDelayedLoadTimer = std::numeric_limits<float>::max();
  bool rewardedReadyCached = false;
  float rewardedReadyFetchTimer = 0;
  ErrorEventSink firebase;
  BeginCallback onBegin;
  EndCallback onEnd;
  bool bannerVisible = false;
  bool lastRewardedReceived = false;
  int timeoutCount = 0;
  int rewardedLoadFailCount = 0;
  int interstitialLoadFailCount = 0;
  int lastSendCeiledLoadFail = -1;
  int loadExponentialSteps = 0;
  RevenueCallback onRevenuePaid;
  std::shared_ptr<Sdk::IAdMediationSdk> mediationSdk;
  std::shared_ptr<Sdk::IAttributionSdk> attributionSdk;
};

}  // namespace Tavrel
