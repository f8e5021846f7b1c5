#pragma once
// The ad state machine over the outside service's wrapper over scriptable fakes, in a headless
// world whose frames drive AdManager::Update, online unless a test says otherwise.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/platform/Application.h"
#include "kit/ad/AdManager.h"
#include "sdk/ad/FakeAdMediationSdk.h"
#include "sdk/attribution/FakeAttributionSdk.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace Test {

/// Calls AdManager::Update once per frame, as the ad policy's component does.
class AdManagerDriver final : public Engine::Component {
 public:
  /// Followed through the pointer, so a test may replace the state machine.
  std::unique_ptr<Tavrel::AdManager>* ad = nullptr;
  void Update() override {
    if (ad && *ad) (*ad)->Update();
  }
};

inline void SetOnline(bool online) {
  Engine::Application::SetInternetReachabilityOverride(
      online ? Engine::NetworkReachability::ReachableViaLocalAreaNetwork : Engine::NetworkReachability::NotReachable);
}

struct AdFixture {
  using State = Tavrel::AdManager::StateType;
  using Error = Tavrel::AdManager::ErrorType;
  using Format = Sdk::AdFormat;
  using Event = Sdk::AdEventType;

  TestWorld world;
  LogCapture log;
  std::shared_ptr<Sdk::FakeAdMediationSdk> sdk = std::make_shared<Sdk::FakeAdMediationSdk>();
  std::shared_ptr<Sdk::FakeAttributionSdk> attribution = std::make_shared<Sdk::FakeAttributionSdk>();
  /// Texts that reached the analytics error event.
  std::vector<std::string> errorEvents;
  std::unique_ptr<Tavrel::AdManager> ad;

  AdFixture() {
    SetOnline(true);
    ad = std::make_unique<Tavrel::AdManager>([this](const std::string& text) { errorEvents.push_back(text); }, sdk,
                                             attribution);
    world->CreateGameObject("Ad driver").AddComponent<AdManagerDriver>().ad = &ad;
  }
  ~AdFixture() { Engine::Application::SetInternetReachabilityOverride(std::nullopt); }

  void Initialize(const std::string& key = "sdk-key", const std::string& tenjinKey = "tenjin-key") {
    ad->Initialize(key, "inter-unit", "reward-unit", "banner-unit", tenjinKey);
  }
  /// Initialised by the service and started: Idle.
  void StartIdle(int steps = 0, Sdk::ConsentDialogState consent = Sdk::ConsentDialogState::DoesNotApply) {
    Initialize();
    sdk->FinishInitialization(consent);
    ad->Start(steps);
  }
  bool ErrorEventContains(const std::string& part) const {
    for (const std::string& e : errorEvents)
      if (e.find(part) != std::string::npos) return true;
    return false;
  }
};

}  // namespace Test
