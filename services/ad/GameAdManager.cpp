/*
 * Puts the game's interval rule and analytics around an inner ad state machine. Initialize creates
 * that object and picks simulated or outside advertisements; StartAd needs it to exist, while the
 * show requests answer false without it. Interstitial requests first pass the timer check, then
 * share Show with rewarded ones, where two callbacks translate the outcome for the caller. Update
 * drives the state machine each frame, advances the timer and publishes changes in rewarded
 * readiness.
 */
#include "services/ad/GameAdManager.h"

#include <sstream>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "kit/analytics/FirebaseWrapper.h"
#include "services/Application.h"
#include "services/ServiceLocator.h"
#include "services/ad/SecretConfig.h"
#include "services/analytics/IAnalyticService.h"

namespace Tavrel::HcAd {

namespace {
std::shared_ptr<Game::IAnalyticService> Analytics() { return Game::ServiceLocator::Resolve<Game::IAnalyticService>(); }
}  // namespace

GameAdManager::GameAdManager() : _config(std::make_unique<SecretConfig>()) {}
GameAdManager::~GameAdManager() = default;

void GameAdManager::SetOutsideServices(std::shared_ptr<Sdk::IAdMediationSdk> mediation,
                                       std::shared_ptr<Sdk::IAttributionSdk> attribution) {
  // Only Initialize reads these, so they have to be set before it.
  mediationSdk = std::move(mediation);
  attributionSdk = std::move(attribution);
}

void GameAdManager::Initialize(Tavrel::FirebaseWrapper* firebaseWrapper, Engine::GameObject*, bool emulateGdpr) {
  Tavrel::AdManager::ErrorEventSink errorEvents;
  if (firebaseWrapper)
    errorEvents = [firebaseWrapper](const std::string& text) { firebaseWrapper->AddErrorEvent(text); };
  _inner = std::make_unique<Tavrel::AdManager>(std::move(errorEvents), mediationSdk, attributionSdk);
  _inner->SetRevenuePaidCallback([this](Tavrel::AdManager::AdType type, double value) { OnRevenuePaid(type, value); });
#if !VELMORANT_RELEASE
  if (Game::Application::IsDevelopment()) {
    Engine::Log::Info("GameAdManager.Initialize: development build, simulated advertisements");
    _inner->InitializeDummy(&transform(), emulateGdpr);
    return;
  }
#endif
  _inner->Initialize(_config->maxSdkKey(), _config->maxInterstitialAdUnitId(), _config->maxRewardedAdUnitId(),
                     _config->maxBannerAdUnitId(), _config->tenjinApiKey());
}

void GameAdManager::StartAd(bool removeAdsPurchased) {
  _inner->Start(0);
  // Removing ads blocks only interstitials here; rewarded requests skip the timer check and still
  // go through.
  if (removeAdsPurchased) disableAd();
}

void GameAdManager::TryStartBanner() {
  // Until the service is ready nothing is recorded, so a later call can still start the banner;
  // afterwards the flag stops a second start.
  if (_inner && _inner->SdkReady() && !_isBannerStarted) {
    _isBannerStarted = true;
    _inner->StartBanner();
  }
}

// Checks once per frame, and may be awaited before Initialize because a missing state machine
// counts as not ready.
Engine::Routine GameAdManager::WaitForReady() {
  while (!_inner || !_inner->SdkReady()) co_await Engine::WaitNextFrame{};
}

std::optional<bool> GameAdManager::NeedsGdprConsent() { return _inner ? _inner->NeedsGdprConsent() : std::nullopt; }

void GameAdManager::ShowInterstitial(BeginCallback onBegin, EndCallback onEnd) {
  std::ostringstream line;
  line << "GameAdManager.ShowInterstitial: timer=" << _interstitialTimer << " interval=" << _interstitialFrequency;
  Engine::Log::Info(line.str());
  // With an interval of 1, a timer at 0.4 refuses and answers false, while 1.2 passes. A refusal
  // leaves the timer as it is.
  if (_interstitialFrequency <= _interstitialTimer) {
    Show(Kind::Interstitial, "Interstitial", std::move(onBegin), std::move(onEnd));
  } else if (onEnd) {
    onEnd(false);
  }
}

void GameAdManager::ShowRewardedAd(const std::string& placement, BeginCallback onBegin, EndCallback onEnd) {
  Show(Kind::Rewarded, placement, std::move(onBegin), std::move(onEnd));
}

// Each request keeps its own callbacks and placement: a request refused while another
// advertisement plays answers its own caller and leaves the one in progress alone.
void GameAdManager::Show(Kind kind, const std::string& placement, BeginCallback onBegin, EndCallback onEnd) {
  struct Request {
    std::string placement;
    BeginCallback onBegin;
    EndCallback onEnd;
  };
  if (!_inner) {
    if (onEnd) onEnd(false);
    return;
  }
  // Both lambdas share one request, which lives as long as the state machine holds either of them.
  auto request = std::make_shared<Request>(Request{placement, std::move(onBegin), std::move(onEnd)});
  auto begin = [request] {
    if (auto analytics = Analytics()) analytics->OnAdShow(request->placement);
    // The callback is moved out before it runs, so it is called once at most and what it captured
    // is released afterwards, even if it makes a new request.
    BeginCallback callback = std::move(request->onBegin);
    request->onBegin = nullptr;
    if (callback) callback();
  };
  auto end = [this, request](Tavrel::AdManager::ErrorType error) {
    Engine::Log::Info(std::string("AdManager.OnEnd : ") + Tavrel::AdManager::ErrorName(error));
    const bool success = error == Tavrel::AdManager::ErrorType::None;
    if (success) {
      if (auto analytics = Analytics()) analytics->OnAdComplete(request->placement);
      // A run without interstitials (removed ads) stays without them after a rewarded view.
      if (_interstitialTimer > -std::numeric_limits<float>::max()) _interstitialTimer = 0;
    }
    EndCallback callback = std::move(request->onEnd);
    request->onEnd = nullptr;
    request->onBegin = nullptr;
    if (callback) callback(success);
  };
  if (kind == Kind::Interstitial)
    _inner->ShowInterstitial(std::move(begin), std::move(end));
  else
    _inner->ShowRewarded(std::move(begin), std::move(end));
}

const char* GameAdManager::RevenuePlacement(Tavrel::AdManager::AdType type) {
  switch (type) {
    case Tavrel::AdManager::AdType::Interstitial: return "Interstitial";
    case Tavrel::AdManager::AdType::Rewarded: return "Reward";
    case Tavrel::AdManager::AdType::Banner: return "Banner";
  }
  return "";
}

void GameAdManager::OnRevenuePaid(Tavrel::AdManager::AdType type, double value) {
  if (auto analytics = Analytics()) analytics->OnAdRevenue(RevenuePlacement(type), value);
}

float GameAdManager::InterstitialIntervalFor(int) { return 1.0f; }

void GameAdManager::InitializeStream(Engine::Observable<Engine::Unit> onGameStartStream,
                                     Engine::Observable<Engine::Unit> onGameEndStream,
                                     Engine::Observable<int> onLevelChangedStream) {
  // The end of play starts the clock and the next start halts it without clearing it, so 0.6 s
  // from one break and 0.5 s from the next add up to 1.1 s and pass an interval of 1 s.
  onGameEndStream.Subscribe([this](Engine::Unit) { _isInterstitialTimerEnabled = true; }).AddTo(*this);
  onGameStartStream.Subscribe([this](Engine::Unit) { _isInterstitialTimerEnabled = false; }).AddTo(*this);
  onLevelChangedStream
      .Subscribe([this](int level) {
        _interstitialFrequency = InterstitialIntervalFor(level);
        // Each level change is another chance to start the banner, in case the service was not
        // ready at the previous one.
        TryStartBanner();
      })
      .AddTo(*this);
}

void GameAdManager::ShowMediationDebugger() {
  if (_inner) _inner->ShowMediationDebugger();
}

void GameAdManager::OnTimeout() {
  if (_inner) _inner->OnTimeout();
}

bool GameAdManager::rewardedReady() { return _inner && _inner->RewardedReady(); }
bool GameAdManager::ready() { return _inner && _inner->SdkReady(); }

void GameAdManager::Update() {
  // After disableAd the timer holds the lowest float; a frame's time is too small to change it, so
  // the interval check keeps failing.
  if (_isInterstitialTimerEnabled) _interstitialTimer += Engine::Time::DeltaTime();
  if (!_inner) return;
  _inner->Update();
  const bool rewarded = _inner->RewardedReady();
  // Comparing with the previous frame turns a polled flag into one notification per change.
  if (rewarded != lastFrameRewardedAdReady) rewardedAdReadySubject.OnNext(rewarded);
  lastFrameRewardedAdReady = rewarded;
}

void GameAdManager::OnApplicationPause(bool paused) {
  if (!paused && _inner) _inner->OnApplicationResume();
}

}  // namespace Tavrel::HcAd
