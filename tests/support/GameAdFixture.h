#pragma once
// The game's ad service on an "Ad Service" object of a headless world, over the scriptable
// mediation and attribution services, with a recording analytics service registered.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "sdk/ad/FakeAdMediationSdk.h"
#include "sdk/attribution/FakeAttributionSdk.h"
#include "services/ServiceLocator.h"
#include "services/ad/GameAdManager.h"
#include "services/analytics/IAnalyticService.h"
#include "tests/support/AdFixture.h"
#include "tests/support/RecordingAnalytics.h"

namespace Test {

/// Settings of the form the outside services use (made up for tests).
class TestSecretConfig final : public Tavrel::HcAd::Secret::SecretConfig {
 public:
  std::string maxSdkKey() const override {
    return "Tq3vX9kLm2Pz7Rw4Yb8Nc1Hd6Gf5Js0Ka3Ue9Wi2Oo7Ly4Mt8Vr1Qx6Bn5Zc0Ap3Sd9Fg2Hj7Kl4Qw8Er1Ty6U";
  }
  std::string maxInterstitialAdUnitId() const override { return "3f9c2a7b1e6d4085"; }
  std::string maxRewardedAdUnitId() const override { return "a1b2c3d4e5f60718"; }
  std::string maxBannerAdUnitId() const override { return "0e9d8c7b6a5f4e3d"; }
  std::string tenjinApiKey() const override { return "Q7W3E9R1T5Y2U8I4O6P0A3S7D1F9G5H2"; }
  static std::vector<std::string> All() {
    TestSecretConfig c;
    return {c.maxSdkKey(), c.maxInterstitialAdUnitId(), c.maxRewardedAdUnitId(), c.maxBannerAdUnitId(),
            c.tenjinApiKey()};
  }
};

struct GameAdFixture {
  TestWorld world;
  LogCapture log;
  std::shared_ptr<Sdk::FakeAdMediationSdk> sdk = std::make_shared<Sdk::FakeAdMediationSdk>();
  std::shared_ptr<Sdk::FakeAttributionSdk> attribution = std::make_shared<Sdk::FakeAttributionSdk>();
  std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
  // Not owned: the component belongs to its object in `world`.
  Tavrel::HcAd::GameAdManager* ads = nullptr;
  // Read by the member initialiser, before the constructor body replaces the identifier, so it
  // holds the value to restore.
  const std::string identifier = Engine::Application::Identifier();

  /// `productIdentifier` decides the development build ("dev" in it).
  explicit GameAdFixture(const std::string& productIdentifier = "com.velmorant.game") {
    SetOnline(true);
    Engine::Application::SetIdentifier(productIdentifier);
    Game::ServiceLocator::Reset();
    Game::ServiceLocator::Register<Game::IAnalyticService>(analytics);
    Engine::GameObject& host = world->CreateGameObject("Ad Service");
    host.MarkDontDestroyOnLoad();
    ads = &host.AddComponent<Tavrel::HcAd::GameAdManager>();
    ads->SetConfig(std::make_unique<TestSecretConfig>());
    ads->SetOutsideServices(sdk, attribution);
  }
  ~GameAdFixture() {
    Game::ServiceLocator::Reset();
    Engine::Application::SetIdentifier(identifier);
    Engine::Application::SetInternetReachabilityOverride(std::nullopt);
  }

  /// Initialised, the outside service ready, advertising started, nothing loaded yet.
  void Started(bool removeAds = false) {
    // The order matters: the fake reports itself ready only after the manager has been
    // initialised, and advertising starts last.
    ads->Initialize(nullptr, nullptr, true);
    sdk->FinishInitialization(Sdk::ConsentDialogState::DoesNotApply);
    ads->StartAd(removeAds);
  }
};

}  // namespace Test
