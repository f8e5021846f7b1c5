// A run with the mediation and attribution settings set: none of them (nor a long piece of one)
// appears in any log line, log trace or analytics event, through every path of the ad layer.
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "kit/analytics/FirebaseWrapper.h"
#include "sdk/ad/LocalAdMediationSdk.h"
#include "sdk/analytics/FakeAnalyticsPlatform.h"
#include "sdk/attribution/LocalAttributionSdk.h"
#include "services/ad/AdKicker.h"
#include "services/ad/AdManager.h"
#include "services/analytics/AnalyticsService.h"
#include "tests/support/GameAdFixture.h"

namespace {

using Format = Sdk::AdFormat;
using Event = Sdk::AdEventType;

class SecretsStayOutOfLogsTest : public ::testing::Test, protected ::Test::GameAdFixture {
 protected:
  std::shared_ptr<Sdk::FakeAnalyticsPlatform> platform = std::make_shared<Sdk::FakeAnalyticsPlatform>();
  std::shared_ptr<Tavrel::FirebaseWrapper> firebase =
      std::make_shared<Tavrel::FirebaseWrapper>(platform, nullptr, "unused");

  void SetUp() override {
    // The real analytics path: the service and the wrapper, sending once user properties exist.
    Game::ServiceLocator::Register<Game::IAnalyticService>(std::make_shared<Game::AnalyticsService>(firebase));
    firebase->Initialize(true);
    platform->ReleaseAll();
    firebase->SetUserProperty({{"test_group_1", "A"}});
  }

  /// Every text that left the ad layer: log messages and traces, analytics names and values.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& e : log.Entries()) {
      texts.push_back(e.message);
      texts.push_back(e.trace);
    }
    for (const auto& s : platform->sent) {
      texts.push_back(s.name);
      texts.push_back(s.value);
      for (const auto& p : s.parameters) {
        texts.push_back(p.name);
        if (const auto* text = std::get_if<std::string>(&p.value)) texts.push_back(*text);
      }
    }
    return texts;
  }

  void ExpectNoSecret() const {
    const std::vector<std::string> texts = Texts();
    for (const std::string& secret : ::Test::TestSecretConfig::All()) {
      // The whole value and its first 12 characters: a cut or prefixed copy is a leak too.
      for (const std::string& piece : {secret, secret.substr(0, 12)})
        for (const std::string& text : texts) EXPECT_EQ(text.find(piece), std::string::npos) << "leaked in: " << text;
    }
  }

  void Everything() {
    ads->Initialize(firebase.get(), nullptr, true);
    sdk->FinishInitialization(Sdk::ConsentDialogState::Applies);
    ads->StartAd(false);
    ads->TryStartBanner();
    world.StepSeconds(4);
    ads->ShowInterstitial(nullptr, nullptr);  // nothing loaded: a load-failure report
    sdk->SetReady(Format::Interstitial, true);
    sdk->SetReady(Format::Rewarded, true);
    ads->ShowInterstitial(nullptr, nullptr);
    ads->ShowRewardedAd("Coins", nullptr, nullptr);  // busy
    sdk->Emit(Format::Interstitial, Event::DisplayFailed);
    ads->ShowRewardedAd("Coins", nullptr, nullptr);
    sdk->Emit(Format::Rewarded, Event::Displayed);
    sdk->Emit(Format::Rewarded, Event::ReceivedReward);
    sdk->Emit(Format::Rewarded, Event::RevenuePaid, 0.01);
    sdk->Emit(Format::Rewarded, Event::Hidden);
    ads->ShowInterstitial(nullptr, nullptr);
    ads->OnTimeout();
    sdk->Emit(Format::Interstitial, Event::Hidden);  // late, in the wrong state
    sdk->Emit(Format::Interstitial, Event::LoadFailed);
    ::Test::SetOnline(false);
    world.StepSeconds(4);
    ads->ShowInterstitial(nullptr, nullptr);
    ::Test::SetOnline(true);
    ads->ShowMediationDebugger();
    ads->OnApplicationPause(false);
    ads->Inner()->SendTenjinCustomEvent("level_3");
    ads->Inner()->HideBanner();
    world.StepSeconds(2);
  }
};

TEST_F(SecretsStayOutOfLogsTest, WithTheScriptableServices) {
  Everything();
  // The run reached analytics (so the check above looks at something).
  EXPECT_GT(platform->EventNames().size(), 3u);
  bool sawError = false;
  for (const std::string& name : platform->EventNames()) sawError |= name == "tr_error";
  EXPECT_TRUE(sawError);
  EXPECT_GT(log.Entries().size(), 10u);
  ExpectNoSecret();
}

TEST_F(SecretsStayOutOfLogsTest, WithTheLocalServices) {
  ads->SetOutsideServices(std::make_shared<Sdk::LocalAdMediationSdk>(), std::make_shared<Sdk::LocalAttributionSdk>());
  ads->Initialize(firebase.get(), nullptr, true);
  world.Step();
  ASSERT_TRUE(ads->ready());
  ads->StartAd(false);
  ads->TryStartBanner();
  world.StepSeconds(10);
  ads->ShowInterstitial(nullptr, nullptr);
  ads->ShowRewardedAd("Coins", nullptr, nullptr);
  ads->OnApplicationPause(false);
  EXPECT_TRUE(ads->Inner()->SendTenjinCustomEvent("level_3"));
  ads->ShowMediationDebugger();
  EXPECT_TRUE(log.Contains("LocalAttribution.SendEvent: level_3"));
  EXPECT_TRUE(log.Contains("LocalAttribution.Connect"));

  auto& standAlone = world->CreateGameObject("Ads").AddComponent<Tavrel::HcAd::AdManager>();
  standAlone.SetConfig(std::make_unique<::Test::TestSecretConfig>());
  world->CreateGameObject("Kicker").AddComponent<Tavrel::HcAd::AdKicker>().TryShowInterstitialAd();
  world.StepSeconds(5);
  EXPECT_TRUE(standAlone.IsInitialized());
  ExpectNoSecret();
}

}  // namespace
