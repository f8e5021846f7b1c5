/*
 * Runs interstitial, rewarded and banner advertisements through one wrapper, with a state machine
 * that lets a single full-screen advertisement run at a time. An initialize call sets the wrapper,
 * Start moves to Idle once the SDK is ready, and Show moves to a waiting state; the wrapper's
 * callbacks then lead to playing and back to Idle. When an advertisement ends, the next load is
 * requested and the end callback gets the outcome. Update has to run regularly, because failed
 * loads are retried from timers counted down there.
 */
#include "kit/ad/AdManager.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "kit/ad/MaxSdkWrapper.h"
#include "kit/ad/MaxSdkWrapperDummy.h"
#include "sdk/ad/LocalAdMediationSdk.h"
#include "sdk/attribution/LocalAttributionSdk.h"

namespace Tavrel {

namespace {
// Marks a load timer with no retry pending. Subtracting a frame time from the largest float rounds
// back to the same value, so the countdown in Update never wears it down.
constexpr float NEVER = std::numeric_limits<float>::max();
constexpr float FIXED_LOAD_DELAY = 3.0f;

// True from the request to show until the advertisement ends, so the wait for the display already
// counts as busy.
bool Advertising(AdManager::StateType s) {
  return s == AdManager::StateType::WaitingInterstitial || s == AdManager::StateType::PlayingInterstitial ||
         s == AdManager::StateType::WaitingRewarded || s == AdManager::StateType::PlayingRewarded;
}
// Start reaches Idle only with a wrapper in place, which is why the methods that test this first
// use maxSdkWrapper without a null check.
bool Started(AdManager::StateType s) { return s == AdManager::StateType::Idle || Advertising(s); }
}  // namespace

// These names go into the error reports, so renaming one changes the reported text. A value
// outside the enumeration gives "Unknown".
const char* AdManager::StateName(StateType s) {
  switch (s) {
    case StateType::NotInitialized: return "NotInitialized";
    case StateType::Initializing: return "Initializing";
    case StateType::NotStarted: return "NotStarted";
    case StateType::Idle: return "Idle";
    case StateType::WaitingInterstitial: return "WaitingInterstitial";
    case StateType::PlayingInterstitial: return "PlayingInterstitial";
    case StateType::WaitingRewarded: return "WaitingRewarded";
    case StateType::PlayingRewarded: return "PlayingRewarded";
  }
  return "Unknown";
}

const char* AdManager::ErrorName(ErrorType e) {
  switch (e) {
    case ErrorType::None: return "None";
    case ErrorType::NotInitiailized: return "NotInitiailized";
    case ErrorType::SdkNotReady: return "SdkNotReady";
    case ErrorType::NotStarted: return "NotStarted";
    case ErrorType::AlreadyPlaying: return "AlreadyPlaying";
    case ErrorType::NotLoaded: return "NotLoaded";
    case ErrorType::InterstitialLoadFailed: return "InterstitialLoadFailed";
    case ErrorType::RewardedLoadFailed: return "RewardedLoadFailed";
    case ErrorType::InterstitialDisplayFailed: return "InterstitialDisplayFailed";
    case ErrorType::RewardedDisplayFailed: return "RewardedDisplayFailed";
    case ErrorType::Skipped: return "Skipped";
    case ErrorType::Timeout: return "Timeout";
    case ErrorType::Unknown: return "Unknown";
  }
  return "Unknown";
}

// The smallest power of ten that is not below x: 1 gives 1, 7 gives 10, 10 gives 10 and 11 gives
// 100. Zero and negative values give 0.
int AdManager::CeilToLog10(int x) {
  if (x <= 0) return 0;
  // Wider than int because the loop can pass its range: for x = 2000000000 the bucket ends at
  // 10000000000, which is then clamped to the largest int.
  long long bucket = 1;
  while (bucket < x) bucket *= 10;
  return bucket > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(bucket);
}

AdManager::AdManager(ErrorEventSink firebase, std::shared_ptr<Sdk::IAdMediationSdk> mediationSdk,
                     std::shared_ptr<Sdk::IAttributionSdk> attributionSdk)
    : firebase(std::move(firebase)), mediationSdk(std::move(mediationSdk)), attributionSdk(std::move(attributionSdk)) {
  // The parameters have the members' names and have been moved from, so "this->" is needed to test
  // the members. A null SDK is replaced by the local implementation.
  if (!this->mediationSdk) this->mediationSdk = std::make_shared<Sdk::LocalAdMediationSdk>();
  if (!this->attributionSdk) this->attributionSdk = std::make_shared<Sdk::LocalAttributionSdk>();
  // Banner loaded and clicked, and the clicks of both kinds, stay empty.
  callbacks.OnInterstitialLoadFailed = [this] { OnInterstitialLoadFailed(); };
  // The handlers capture a bare this, so whoever holds them must not call them after the manager
  // is gone.
  callbacks.OnInterstitialFailedToDisplay = [this] { OnInterstitialFailedToDisplay(); };
  callbacks.OnInterstitialDisplayed = [this] { OnInterstitialDisplayed(); };
  callbacks.OnInterstitialHidden = [this] { OnInterstitialHidden(); };
  callbacks.OnRewardedLoadFailed = [this] { OnRewardedLoadFailed(); };
  callbacks.OnRewardedFailedToDisplay = [this] { OnRewardedFailedToDisplay(); };
  callbacks.OnRewardedDisplayed = [this] { OnRewardedDisplayed(); };
  callbacks.OnRewardedReceivedReward = [this] { OnRewardedReceivedReward(); };
  callbacks.OnRewardedHidden = [this] { OnRewardedHidden(); };
  callbacks.OnBannerRevenuePaid = [this](double v) { OnRevenuePaid(AdType::Banner, v); };
  callbacks.OnInterstitialRevenuePaid = [this](double v) { OnRevenuePaid(AdType::Interstitial, v); };
  callbacks.OnRewardedRevenuePaid = [this](double v) { OnRevenuePaid(AdType::Rewarded, v); };
}

AdManager::~AdManager() = default;

void AdManager::Initialize(const std::string& maxSdkKey, const std::string& maxInterstitialUnitId,
                           const std::string& maxRewardedUnitId, const std::string& maxBannerUnitId,
                           const std::string& tenjinApiKey) {
  // The old wrapper goes first: it lets go of the outside service's handlers.
  maxSdkWrapper.reset();
  maxSdkWrapper = std::make_unique<MaxSdkWrapper>(callbacks, mediationSdk, maxSdkKey, maxInterstitialUnitId,
                                                  maxRewardedUnitId, maxBannerUnitId);
  this->tenjinApiKey = tenjinApiKey;
  // Also leaves Idle on a second call, so Start has to succeed again before anything can be shown.
  state = StateType::Initializing;
}

#if !VELMORANT_RELEASE
// Compiled only when VELMORANT_RELEASE is undefined or 0, so calls to it need the same condition.
void AdManager::InitializeDummy(Engine::Transform* parentTransform, bool needsGdprConsent) {
  maxSdkWrapper.reset();
  maxSdkWrapper = std::make_unique<MaxSdkWrapperDummy>(callbacks, parentTransform, needsGdprConsent);
  state = StateType::Initializing;
}
#endif

void AdManager::InitializeWith(std::unique_ptr<MaxSdkWrapperBase> wrapper, const std::string& tenjinApiKey) {
  maxSdkWrapper = std::move(wrapper);
  this->tenjinApiKey = tenjinApiKey;
  state = StateType::Initializing;
}

// Does its work only from Initializing. SdkNotReady leaves the state alone, so the caller can
// simply try again later; a call after a successful start only stores the new step count and
// returns None.
AdManager::ErrorType AdManager::Start(int steps) {
  loadExponentialSteps = steps;
  ErrorType error = ErrorType::None;
  if (state == StateType::NotInitialized) {
    error = ErrorType::NotInitiailized;
  } else if (state == StateType::Initializing) {
    if (!maxSdkWrapper || !maxSdkWrapper->SdkReady()) {
      error = ErrorType::SdkNotReady;
    } else {
      ConnectTenjin();
      maxSdkWrapper->Start();
      // Both loads run before the state becomes Idle. A failure reported inside them only touches
      // counters, timers and lastError, so it does not depend on the state.
      LoadInterstitial();
      LoadRewarded();
      state = StateType::Idle;
      return ErrorType::None;
    }
  }
  if (error != ErrorType::None) {
    lastError = error;
    Engine::Log::Error(std::string("AdManager.Start: ") + ErrorName(error));
  }
  return error;
}

AdManager::ErrorType AdManager::ShowInterstitial(BeginCallback begin, EndCallback end) {
  return Show(Kind::Interstitial, std::move(begin), std::move(end));
}

AdManager::ErrorType AdManager::ShowRewarded(BeginCallback begin, EndCallback end) {
  return Show(Kind::Rewarded, std::move(begin), std::move(end));
}

// Common path of both kinds. None means that the wrapper was asked to show, and the outcome comes
// later through the end callback. A refusal calls the end callback at once with the error, before
// returning, and never calls begin.
AdManager::ErrorType AdManager::Show(Kind kind, BeginCallback begin, EndCallback end) {
  const bool interstitial = kind == Kind::Interstitial;
  const std::string name = interstitial ? "ShowInterstitial" : "ShowRewarded";
  ErrorType error = ErrorType::Unknown;
  switch (state) {
    case StateType::NotInitialized:
    case StateType::Initializing: error = ErrorType::NotInitiailized; break;
    case StateType::NotStarted: error = ErrorType::NotStarted; break;
    case StateType::Idle:
      if (interstitial ? maxSdkWrapper->InterstitialReady() : maxSdkWrapper->RewardedReady()) {
        if (interstitial) {
          // State and callbacks are set before the wrapper is called, so that a wrapper reporting
          // back from inside the call finds them in place.
          state = StateType::WaitingInterstitial;
          interstitialLoadFailCount = 0;
        } else {
          state = StateType::WaitingRewarded;
          // Cleared for each show; otherwise a reward from an earlier advertisement would make
          // this one count as watched.
          lastRewardedReceived = false;
          rewardedLoadFailCount = 0;
        }
        onBegin = std::move(begin);
        onEnd = std::move(end);
        if (interstitial)
          maxSdkWrapper->ShowInterstitial();
        else
          maxSdkWrapper->ShowRewarded();
        return ErrorType::None;
      }
      TrySendLoadFail(name);
      error = ErrorType::NotLoaded;
      break;
    case StateType::WaitingInterstitial:
    case StateType::PlayingInterstitial:
    case StateType::WaitingRewarded:
    case StateType::PlayingRewarded:
      // The callbacks of the running advertisement are untouched: the new ones are stored only in
      // the Idle case.
      SendError(name + " busy. state=" + StateName(state));
      error = ErrorType::AlreadyPlaying;
      break;
  }
  lastError = error;
  Engine::Log::Error("AdManager." + name + ": " + ErrorName(error));
  if (end) end(error);
  return error;
}

// Moves the callback out first, so it runs at most once per show. The explicit nullptr is needed
// because a moved-from std::function is not guaranteed to be empty.
void AdManager::CallBegin() {
  BeginCallback begin = std::move(onBegin);
  onBegin = nullptr;
  if (begin) begin();
}

void AdManager::EndAdvertisement(ErrorType result) {
  // Both cleared before the call: the end callback may start the next advertisement.
  EndCallback end = std::move(onEnd);
  onEnd = nullptr;
  // An advertisement that failed before it was displayed still has its begin callback here;
  // dropping it keeps it from running later.
  onBegin = nullptr;
  if (end) end(result);
}

void AdManager::OnInterstitialDisplayed() {
  if (state != StateType::WaitingInterstitial)
    SendError(std::string("OnInterstitialDisplayed state=") + StateName(state));
  state = StateType::PlayingInterstitial;
  CallBegin();
}

// A normal close gives None. When the state was not PlayingInterstitial, the mismatch is reported
// and the result is Skipped. The state is Idle before the end callback runs, so that callback can
// call ShowInterstitial or ShowRewarded again.
void AdManager::OnInterstitialHidden() {
  ErrorType result = ErrorType::None;
  if (state != StateType::PlayingInterstitial) {
    SendError(std::string("OnInterstitialHidden state=") + StateName(state));
    lastError = ErrorType::Skipped;
    result = ErrorType::Skipped;
  }
  LoadInterstitial();
  state = StateType::Idle;
  EndAdvertisement(result);
}

// Ends the show without begin having run in the normal order. A call in an unexpected state sends
// two reports, the failure itself and the state.
void AdManager::OnInterstitialFailedToDisplay() {
  SendError("OnInterstitialFailedToDisplay");
  if (state != StateType::WaitingInterstitial)
    SendError(std::string("OnInterstitialFailedToDisplay state=") + StateName(state));
  state = StateType::Idle;
  LoadInterstitial();
  lastError = ErrorType::InterstitialDisplayFailed;
  EndAdvertisement(ErrorType::InterstitialDisplayFailed);
}

// Reached from the wrapper and also from LoadInterstitial when offline, so time without a
// connection lengthens the retry delay too.
void AdManager::OnInterstitialLoadFailed() {
  lastError = ErrorType::InterstitialLoadFailed;
  ++interstitialLoadFailCount;
  SetLoadDelay(interstitialDelayedLoadTimer, interstitialLoadFailCount);
}

void AdManager::OnRewardedDisplayed() {
  if (state != StateType::WaitingRewarded) SendError(std::string("OnRewardedDisplayed state=") + StateName(state));
  state = StateType::PlayingRewarded;
  CallBegin();
}

void AdManager::OnRewardedReceivedReward() {
  if (state != StateType::PlayingRewarded) SendError(std::string("OnRewardedReceivedReward state=") + StateName(state));
  lastRewardedReceived = true;
}

// The reward has to arrive before this call: the result is None only if OnRewardedReceivedReward
// has run since the show began, and Skipped when the player closed it without one.
void AdManager::OnRewardedHidden() {
  ErrorType result = lastRewardedReceived ? ErrorType::None : ErrorType::Skipped;
  if (state != StateType::PlayingRewarded) {
    SendError(std::string("OnRewardedHidden state=") + StateName(state));
    lastError = ErrorType::Skipped;
    result = ErrorType::Skipped;
  }
  LoadRewarded();
  state = StateType::Idle;
  EndAdvertisement(result);
}

void AdManager::OnRewardedFailedToDisplay() {
  SendError("OnRewardedFailedToDisplay");
  if (state != StateType::WaitingRewarded)
    SendError(std::string("OnRewardedFailedToDisplay state=") + StateName(state));
  LoadRewarded();
  state = StateType::Idle;
  lastError = ErrorType::RewardedDisplayFailed;
  EndAdvertisement(ErrorType::RewardedDisplayFailed);
}

void AdManager::OnRewardedLoadFailed() {
  lastError = ErrorType::RewardedLoadFailed;
  ++rewardedLoadFailCount;
  SetLoadDelay(rewardedDelayedLoadTimer, rewardedLoadFailCount);
}

void AdManager::OnRevenuePaid(AdType type, double value) {
  if (onRevenuePaid) onRevenuePaid(type, value);
}

// The delay in seconds doubles with each failure up to the step limit. With 5 steps, failures 1, 2
// and 3 wait 2, 4 and 8 seconds, and from the fifth on it stays at 32. Zero or negative steps give
// the fixed delay.
void AdManager::SetLoadDelay(float& timer, int failCount) {
  if (loadExponentialSteps <= 0) {
    timer = FIXED_LOAD_DELAY;
    return;
  }
  const int exponent = failCount < loadExponentialSteps ? failCount : loadExponentialSteps;
  // Large step counts stay finite: 2^127 is the last power of two a float holds.
  timer = exponent >= 128 ? NEVER : static_cast<float>(std::ldexp(1.0, exponent));
}

bool AdManager::Offline() {
  return Engine::Application::InternetReachability() == Engine::NetworkReachability::NotReachable;
}

// Offline, the wrapper is not asked; the attempt counts as a failure and so sets the next retry.
// Otherwise the timer stays at NEVER unless a failure is reported, so a successful load needs no
// handler.
void AdManager::LoadInterstitial() {
  if (Offline()) {
    OnInterstitialLoadFailed();
    return;
  }
  // Set before asking: a wrapper may report the failure inside the call.
  interstitialDelayedLoadTimer = NEVER;
  if (maxSdkWrapper) maxSdkWrapper->LoadInterstitial();
}

void AdManager::LoadRewarded() {
  if (Offline()) {
    OnRewardedLoadFailed();
    return;
  }
  rewardedDelayedLoadTimer = NEVER;
  if (maxSdkWrapper) maxSdkWrapper->LoadRewarded();
}

void AdManager::Update() {
  if (!Started(state)) return;
  // Unscaled, so retries go on while the game's time scale is zero.
  const float dt = Engine::Time::UnscaledDeltaTime();
  interstitialDelayedLoadTimer -= dt;
  rewardedDelayedLoadTimer -= dt;
  rewardedReadyFetchTimer -= dt;
  if (interstitialDelayedLoadTimer <= 0) LoadInterstitial();
  if (rewardedDelayedLoadTimer <= 0) LoadRewarded();
  if (maxSdkWrapper) maxSdkWrapper->Update();
}

// Asks the wrapper again only once the fetch timer has run out, so the answer can be as old as the
// interval. Show asks the wrapper directly and may therefore still return NotLoaded after a true
// here.
bool AdManager::RewardedReady() {
  if (state != StateType::Idle) return false;
  if (rewardedReadyFetchTimer > 0) return rewardedReadyCached;
  rewardedReadyCached = maxSdkWrapper->RewardedReady();
  rewardedReadyFetchTimer = rewardedReadyFetchInterval;
  return rewardedReadyCached;
}

bool AdManager::InterstitialReady() { return state == StateType::Idle && maxSdkWrapper->InterstitialReady(); }

bool AdManager::SdkReady() { return maxSdkWrapper && maxSdkWrapper->SdkReady(); }

bool AdManager::playing() const { return Advertising(state); }

// Empty means not known yet, which callers must keep apart from false.
std::optional<bool> AdManager::NeedsGdprConsent() {
  if (!maxSdkWrapper || !maxSdkWrapper->SdkReady()) return std::nullopt;
  return maxSdkWrapper->NeedsGdprConsent();
}

// Gives up on the current advertisement: requests a new load of its kind, returns to Idle and ends
// with Timeout. Outside an advertisement it only reports and counts.
void AdManager::OnTimeout() {
  SendError(std::string("OnTimeout state=") + StateName(state));
  // Counted after the report, so the first report shows no count from this timeout and the next
  // one carries "timeout=1".
  ++timeoutCount;
  if (state == StateType::WaitingRewarded || state == StateType::PlayingRewarded)
    LoadRewarded();
  else if (state == StateType::WaitingInterstitial || state == StateType::PlayingInterstitial)
    LoadInterstitial();
  else
    return;
  state = StateType::Idle;
  EndAdvertisement(ErrorType::Timeout);
}

// The log gets the same text as the sink, and gets it even when no sink was given.
void AdManager::SendError(const std::string& message) {
  std::string text = "AdManager: " + message;
  if (timeoutCount > 0) text += " timeout=" + std::to_string(timeoutCount);
  if (Offline()) text += " disconnected";
  if (firebase) firebase(text);
  Engine::Log::Error(text);
}

// Limits reports of missing advertisements to one for each new power of ten of the summed
// failures. After a report at 7 failures (bucket 10), the next needs at least 11 (bucket 100).
// Nothing is recorded while offline, so that bucket can still be reported later.
void AdManager::TrySendLoadFail(const std::string& functionName) {
  if (Offline()) return;
  const int bucket = CeilToLog10(rewardedLoadFailCount + interstitialLoadFailCount);
  if (lastSendCeiledLoadFail < bucket) {
    SendError(functionName + " notLoaded failCount < " + std::to_string(bucket));
    lastSendCeiledLoadFail = bucket;
  }
}

AdManager::ErrorType AdManager::StartBanner() {
  if (Started(state)) {
    // The flag makes repeated calls harmless: the wrapper hears only of changes, and the caller
    // gets None either way.
    if (!bannerVisible) {
      bannerVisible = true;
      maxSdkWrapper->StartBanner();
    }
    return ErrorType::None;
  }
  const ErrorType error = state == StateType::NotStarted ? ErrorType::NotStarted : ErrorType::NotInitiailized;
  lastError = error;
  Engine::Log::Error(std::string("AdManager.ShowBanner: ") + ErrorName(error));
  return error;
}

AdManager::ErrorType AdManager::HideBanner() {
  if (Started(state)) {
    if (bannerVisible) {
      bannerVisible = false;
      maxSdkWrapper->HideBanner();
    }
    return ErrorType::None;
  }
  const ErrorType error = state == StateType::NotStarted ? ErrorType::NotStarted : ErrorType::NotInitiailized;
  lastError = error;
  Engine::Log::Error(std::string("AdManager.HideBanner: ") + ErrorName(error));
  return error;
}

AdManager::ErrorType AdManager::ShowMediationDebugger() {
  // Allowed during an advertisement as well, since Started covers the waiting and playing states.
  if (Started(state)) {
    maxSdkWrapper->ShowMediationDebugger();
    return ErrorType::None;
  }
  const ErrorType error = state == StateType::NotStarted ? ErrorType::NotStarted : ErrorType::NotInitiailized;
  lastError = error;
  Engine::Log::Error(std::string("AdManager.ShowMediationDebugger: ") + ErrorName(error));
  return error;
}

// Does nothing without a ready wrapper, a key or an instance. It does not look at the state, so a
// resume between SDK readiness and Start connects too. OptIn is called before Connect, and only
// when consent is needed.
void AdManager::ConnectTenjin() {
  if (!maxSdkWrapper || !maxSdkWrapper->SdkReady() || tenjinApiKey.empty()) return;
  Sdk::IAttributionInstance* instance = attributionSdk->GetInstance(tenjinApiKey);
  if (!instance) return;
  if (maxSdkWrapper->NeedsGdprConsent() == true) instance->OptIn();
  instance->Connect();
}

void AdManager::OnApplicationResume() { ConnectTenjin(); }

// True means the event was handed to the attribution instance, not that it was delivered. Each
// refusal is logged and the event is not queued, so a caller who needs it must send it again.
bool AdManager::SendTenjinCustomEvent(const std::string& name) {
  Engine::Log::Info("AdManager.SendTenjinCustomEvent called.");
  if (!maxSdkWrapper || !maxSdkWrapper->SdkReady()) {
    Engine::Log::Error("AdManager.SendTenjinCustomEvent: not initialized.");
    return false;
  }
  if (tenjinApiKey.empty()) {
    Engine::Log::Info("AdManager.SendTenjinCustomEvent: tenjinApiKey is empty.");
    return false;
  }
  Sdk::IAttributionInstance* instance = attributionSdk->GetInstance(tenjinApiKey);
  if (!instance) {
    Engine::Log::Info("AdManager.SendTenjinCustomEvent: Tenjin.getInstance() failed.");
    return false;
  }
  instance->SendEvent(name);
  return true;
}

}  // namespace Tavrel
