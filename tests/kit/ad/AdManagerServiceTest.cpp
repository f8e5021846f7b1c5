// The state machine with the local services and the empty key, and install attribution.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sdk/ad/LocalAdMediationSdk.h"
#include "tests/support/AdFixture.h"

namespace {

using Error = Tavrel::AdManager::ErrorType;
using State = Tavrel::AdManager::StateType;

// Uses the shared ad fixture as it stands; cases that need another service replace the manager.
class AdManagerServiceTest : public ::testing::Test, protected Test::AdFixture {};

TEST_F(AdManagerServiceTest, EmptyKeyRunsWithoutAdvertisements) {
  Initialize("");
  // Ready straight after Initialize, with no frame stepped and no answer from the service.
  EXPECT_TRUE(ad->SdkReady());
  EXPECT_EQ(ad->Start(0), Error::None);
  EXPECT_EQ(ad->State(), State::Idle);
  // Longer than the 3 second retry delay, so a retry that reached the service would show up in its
  // calls at the end.
  world.StepSeconds(5);
  EXPECT_FALSE(ad->InterstitialReady());
  EXPECT_FALSE(ad->RewardedReady());
  std::vector<Error> ends;
  EXPECT_EQ(ad->ShowInterstitial(nullptr, [&](Error e) { ends.push_back(e); }), Error::NotLoaded);
  EXPECT_EQ(ad->ShowRewarded(nullptr, [&](Error e) { ends.push_back(e); }), Error::NotLoaded);
  // Refused requests still call their end callbacks, so a game waiting for the end of an
  // advertisement carries on.
  EXPECT_EQ(ends, (std::vector<Error>{Error::NotLoaded, Error::NotLoaded}));
  EXPECT_EQ(ad->StartBanner(), Error::None);
  // Covers the whole case: neither the start, the show requests nor the banner reached the
  // recording service.
  EXPECT_TRUE(sdk->calls.empty());
}

TEST_F(AdManagerServiceTest, LocalServiceAnswersOnTheNextFrameAndNeverFills) {
  ad = std::make_unique<Tavrel::AdManager>(nullptr, std::make_shared<Sdk::LocalAdMediationSdk>(), attribution);
  Initialize("some-key");
  EXPECT_FALSE(ad->SdkReady());  // never inside the call that asked
  world.Step();
  ASSERT_TRUE(ad->SdkReady());
  // An actual false, not an empty optional: the service has answered that consent does not apply.
  EXPECT_EQ(ad->NeedsGdprConsent(), false);
  ad->Start(0);
  // The loads asked by Start have not failed yet, because their answers wait for the next frame.
  EXPECT_EQ(ad->LastError(), Error::None);
  world.Step();
  // Both loads fail in this one frame and the rewarded failure comes last, so it is the error that
  // remains.
  EXPECT_EQ(ad->LastError(), Error::RewardedLoadFailed);
  // The tolerance covers one frame of countdown, in case the timer already ran in the frame that
  // set it.
  EXPECT_NEAR(ad->InterstitialDelayedLoadTimer(), 3, 0.02);
  // Enough time for several retries, none of which may produce an advertisement.
  world.StepSeconds(10);
  EXPECT_EQ(ad->ShowInterstitial(nullptr, nullptr), Error::NotLoaded);
  EXPECT_EQ(ad->State(), State::Idle);
}

TEST_F(AdManagerServiceTest, AnswersQueuedForADestroyedLocalServiceAreDropped) {
  {
    Sdk::LocalAdMediationSdk local;
    bool called = false;
    local.SetInitializedHandler([&](const Sdk::SdkConfiguration&) { called = true; });
    local.InitializeSdk();
    local.SetEventHandler(Sdk::AdFormat::Interstitial, [&](const Sdk::AdEvent&) { called = true; });
    local.LoadAd(Sdk::AdFormat::Interstitial, "unit");
    EXPECT_FALSE(called);
  }
  world.Step();  // must not reach the destroyed service
}

TEST_F(AdManagerServiceTest, AttributionConnectsAtStartAndOnResume) {
  struct Row {
    Sdk::ConsentDialogState consent;
    std::string key;
    bool available;
    std::vector<std::string> calls;
  };
  // The key and the availability decide how far the sequence gets: no key means no call, and no
  // instance means nothing after GetInstance. OptIn is sent only when consent applies; an unknown
  // state connects without it.
  const Row rows[] = {
      {Sdk::ConsentDialogState::Applies, "tk", true, {"GetInstance tk", "OptIn", "Connect"}},
      {Sdk::ConsentDialogState::DoesNotApply, "tk", true, {"GetInstance tk", "Connect"}},
      {Sdk::ConsentDialogState::Unknown, "tk", true, {"GetInstance tk", "Connect"}},
      {Sdk::ConsentDialogState::Applies, "tk", false, {"GetInstance tk"}},
      {Sdk::ConsentDialogState::Applies, "", true, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key + (row.available ? " available" : " none"));
    ad = std::make_unique<Tavrel::AdManager>(nullptr, sdk, attribution);
    // The attribution service is shared by the rows, so its record must start empty for each.
    attribution->calls.clear();
    attribution->available = row.available;
    ad->OnApplicationResume();  // no wrapper yet
    Initialize("sdk-key", row.key);
    ad->OnApplicationResume();  // not initialised yet
    // Covers both resumes above: neither before Initialize nor before the service has answered may
    // attribution be touched.
    EXPECT_TRUE(attribution->calls.empty());
    sdk->FinishInitialization(row.consent);
    ad->Start(0);
    EXPECT_EQ(attribution->calls, row.calls);
    attribution->calls.clear();
    ad->OnApplicationResume();
    // A resume repeats the whole sequence, fetching the instance again, and does not merely
    // reconnect.
    EXPECT_EQ(attribution->calls, row.calls);
  }
}

// Walks through the refusals in the order the manager checks them: not initialised, no key, no
// instance. Each returns false and logs its own reason, and the event is sent once the last
// obstacle is gone.
TEST_F(AdManagerServiceTest, CustomAttributionEvents) {
  EXPECT_FALSE(ad->SendTenjinCustomEvent("level_5"));
  EXPECT_TRUE(log.Contains("AdManager.SendTenjinCustomEvent called."));
  EXPECT_TRUE(log.Contains("AdManager.SendTenjinCustomEvent: not initialized."));

  Initialize("sdk-key", "");
  sdk->FinishInitialization(Sdk::ConsentDialogState::DoesNotApply);
  EXPECT_FALSE(ad->SendTenjinCustomEvent("level_5"));
  EXPECT_TRUE(log.Contains("AdManager.SendTenjinCustomEvent: tenjinApiKey is empty."));

  // Initialising the same manager again replaces the key. Start is not called anywhere in this
  // case, so sending events does not depend on it.
  Initialize("sdk-key", "tk");
  sdk->FinishInitialization(Sdk::ConsentDialogState::DoesNotApply);
  attribution->available = false;
  EXPECT_FALSE(ad->SendTenjinCustomEvent("level_5"));
  EXPECT_TRUE(log.Contains("AdManager.SendTenjinCustomEvent: Tenjin.getInstance() failed."));

  attribution->available = true;
  EXPECT_TRUE(ad->SendTenjinCustomEvent("level_5"));
  // Exactly one: the refused attempts were neither sent nor kept for later.
  EXPECT_EQ(attribution->Count("SendEvent level_5"), 1);
}

}  // namespace
