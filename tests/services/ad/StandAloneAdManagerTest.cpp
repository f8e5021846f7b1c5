// The kit's stand-alone ad component and its AdKicker.
#include <gtest/gtest.h>

#include "services/ad/AdKicker.h"
#include "services/ad/AdManager.h"
#include "tests/support/GameAdFixture.h"

namespace {

using Format = Sdk::AdFormat;
using Event = Sdk::AdEventType;

// The fakes are shared with the manager under test, so a test can emit events on them and read the
// calls they received.
class StandAloneAdManagerTest : public ::testing::Test {
 protected:
  ::Test::TestWorld world;
  ::Test::LogCapture log;
  std::shared_ptr<Sdk::FakeAdMediationSdk> sdk = std::make_shared<Sdk::FakeAdMediationSdk>();
  std::shared_ptr<Sdk::FakeAttributionSdk> attribution = std::make_shared<Sdk::FakeAttributionSdk>();

  // Call it before stepping the world: the manager starts up during the first frames, and needs
  // its config and outside services by then.
  Tavrel::HcAd::AdManager& Make(std::unique_ptr<Tavrel::HcAd::Secret::SecretConfig> config) {
    auto& manager = world->CreateGameObject("Ads").AddComponent<Tavrel::HcAd::AdManager>();
    manager.SetConfig(std::move(config));
    manager.SetOutsideServices(sdk, attribution);
    return manager;
  }
};

TEST_F(StandAloneAdManagerTest, EmptyKeyStartsNothing) {
  auto& manager = Make(std::make_unique<Tavrel::HcAd::Secret::SecretConfig>());
  world.Step(2);
  EXPECT_FALSE(manager.IsInitialized());
  EXPECT_TRUE(sdk->calls.empty());
  EXPECT_TRUE(attribution->calls.empty());
  // Without a start, both show requests answer false instead of failing.
  EXPECT_FALSE(manager.TryShowMaxInterstitial());
  EXPECT_FALSE(manager.TryShowMaxRewardedAd());
}

TEST_F(StandAloneAdManagerTest, KeepsOneOfEachLoadedAndShowsWhenReady) {
  auto& manager = Make(std::make_unique<::Test::TestSecretConfig>());
  world.Step(2);
  // True although the outside service has not finished its own initialisation: this tells that
  // start-up was begun, not that advertisements can load.
  ASSERT_TRUE(manager.IsInitialized());
  EXPECT_EQ(sdk->sdkKey, ::Test::TestSecretConfig().maxSdkKey());
  EXPECT_EQ(attribution->Count("Connect"), 1);
  EXPECT_EQ(sdk->Count("LoadAd"), 0);  // loads wait for the service
  sdk->FinishInitialization(Sdk::ConsentDialogState::DoesNotApply);
  EXPECT_EQ(sdk->Count("LoadAd Interstitial 3f9c2a7b1e6d4085"), 1);
  EXPECT_EQ(sdk->Count("LoadAd Rewarded a1b2c3d4e5f60718"), 1);
  EXPECT_EQ(sdk->Count("CreateBanner 0e9d8c7b6a5f4e3d BottomCenter"), 1);
  // The banner is created with the first loads but stays hidden until ShowBanner is called.
  EXPECT_EQ(sdk->Count("ShowBanner"), 0);
  manager.ShowBanner();
  EXPECT_EQ(sdk->Count("ShowBanner 0e9d8c7b6a5f4e3d"), 1);

  // Requesting a load is not enough; the service must report the advertisement ready before a show
  // request succeeds.
  EXPECT_FALSE(manager.TryShowMaxInterstitial());
  sdk->SetReady(Format::Interstitial, true);
  EXPECT_TRUE(manager.TryShowMaxInterstitial());
  EXPECT_EQ(sdk->Count("ShowAd Interstitial"), 1);
  sdk->SetReady(Format::Rewarded, true);
  EXPECT_TRUE(manager.TryShowMaxRewardedAd());

  // Hidden and failed advertisements are replaced at once; failed loads after 3 s.
  sdk->Emit(Format::Interstitial, Event::Hidden);
  // One format ends by being hidden and the other by failing to display, so both routes to a new
  // load are covered.
  sdk->Emit(Format::Rewarded, Event::DisplayFailed);
  EXPECT_EQ(sdk->Count("LoadAd Interstitial"), 2);
  EXPECT_EQ(sdk->Count("LoadAd Rewarded"), 2);
  sdk->Emit(Format::Interstitial, Event::LoadFailed);
  world.StepSeconds(2.9);
  EXPECT_EQ(sdk->Count("LoadAd Interstitial"), 2);
  // Brings the wait to 3.1 s, just past the delay of 3 s, and the third load goes out.
  world.StepSeconds(0.2);
  EXPECT_EQ(sdk->Count("LoadAd Interstitial"), 3);

  manager.OnApplicationPause(false);
  // One connection was made at start-up and the second comes from this resume.
  EXPECT_EQ(attribution->Count("Connect"), 2);
}

TEST_F(StandAloneAdManagerTest, KickerShowsOnTheSecondCallAndThenEveryThird) {
  auto& manager = Make(std::make_unique<::Test::TestSecretConfig>());
  // The kicker is never handed the manager; it has to find the one in the scene by itself.
  auto& kicker = world->CreateGameObject("Kicker").AddComponent<Tavrel::HcAd::AdKicker>();
  world.Step(2);
  sdk->FinishInitialization(Sdk::ConsentDialogState::DoesNotApply);
  sdk->SetReady(Format::Interstitial, true);
  std::vector<int> shownAt;
  for (int call = 1; call <= 8; ++call) {
    // Comparing the count around each call shows which calls led to an advertisement, not just how
    // many did.
    const int before = sdk->Count("ShowAd Interstitial");
    kicker.TryShowInterstitialAd();
    if (sdk->Count("ShowAd Interstitial") > before) shownAt.push_back(call);
  }
  // Call 1 shows nothing, call 2 does, and then two calls are skipped between shows: 2, 5, 8.
  EXPECT_EQ(shownAt, (std::vector<int>{2, 5, 8}));
  EXPECT_TRUE(manager.IsInitialized());
}

TEST_F(StandAloneAdManagerTest, KickerWithoutAnAdManagerSaysSo) {
  auto& kicker = world->CreateGameObject("Kicker").AddComponent<Tavrel::HcAd::AdKicker>();
  kicker.TryShowInterstitialAd();
  EXPECT_TRUE(log.Contains("AdManagerが見つかりません"));
  // The attempt is counted even though there was no manager to ask.
  EXPECT_EQ(kicker._tryCount, 1);
}

}  // namespace
