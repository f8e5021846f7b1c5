// The outside service's wrapper: initialisation, consent, per-format start, event forwarding,
// the banner and the build without a key.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/ad/MaxSdkWrapper.h"
#include "sdk/ad/FakeAdMediationSdk.h"
#include "tests/support/LogCapture.h"

namespace {

using Format = Sdk::AdFormat;
using Event = Sdk::AdEventType;

// The test plays the outside service: it finishes initialisation, sets readiness and emits events
// through the fake, then checks what the wrapper asked of it in `calls` and what it passed on in
// `seen`.
class MaxSdkWrapperTest : public ::testing::Test {
 protected:
  ::Test::LogCapture log;
  // Held here as well as by the wrapper under test, so the fake can still be inspected and driven
  // after that wrapper is destroyed.
  std::shared_ptr<Sdk::FakeAdMediationSdk> sdk = std::make_shared<Sdk::FakeAdMediationSdk>();
  std::vector<std::string> seen;

  /// Callbacks that record their name (and revenue).
  Tavrel::MaxSdkWrapperBase::Callbacks Recording() {
    Tavrel::MaxSdkWrapperBase::Callbacks c;
    auto note = [this](const char* name) { return [this, name] { seen.push_back(name); }; };
    // std::to_string prints six decimals, so a revenue of 0.5 is recorded as "InterstitialRevenue
    // 0.500000".
    auto paid = [this](const char* name) {
      return [this, name](double v) { seen.push_back(std::string(name) + " " + std::to_string(v)); };
    };
    c.OnBannerLoaded = note("BannerLoaded");
    c.OnBannerClicked = note("BannerClicked");
    c.OnBannerRevenuePaid = paid("BannerRevenue");
    c.OnInterstitialLoadFailed = note("InterstitialLoadFailed");
    c.OnInterstitialFailedToDisplay = note("InterstitialFailedToDisplay");
    c.OnInterstitialDisplayed = note("InterstitialDisplayed");
    c.OnInterstitialClicked = note("InterstitialClicked");
    c.OnInterstitialHidden = note("InterstitialHidden");
    c.OnInterstitialRevenuePaid = paid("InterstitialRevenue");
    c.OnRewardedLoadFailed = note("RewardedLoadFailed");
    c.OnRewardedFailedToDisplay = note("RewardedFailedToDisplay");
    c.OnRewardedDisplayed = note("RewardedDisplayed");
    c.OnRewardedClicked = note("RewardedClicked");
    c.OnRewardedReceivedReward = note("RewardedReceivedReward");
    c.OnRewardedHidden = note("RewardedHidden");
    c.OnRewardedRevenuePaid = paid("RewardedRevenue");
    return c;
  }
  // The defaults give a complete configuration. An empty key or an empty banner unit selects the
  // reduced modes tested below.
  std::unique_ptr<Tavrel::MaxSdkWrapper> Make(const std::string& key = "the-key", const std::string& banner = "b1") {
    return std::make_unique<Tavrel::MaxSdkWrapper>(Recording(), sdk, key, "i1", "r1", banner);
  }
};

TEST_F(MaxSdkWrapperTest, InitialisesWithTheKeyAndReadsTheConsentState) {
  struct Row {
    Sdk::ConsentDialogState state;
    std::optional<bool> needs;
    const char* logged;
  };
  const Row rows[] = {
      {Sdk::ConsentDialogState::Unknown, std::nullopt, "MaxSdkBase.ConsentDialogState= Unknown"},
      {Sdk::ConsentDialogState::Applies, true, "MaxSdkBase.ConsentDialogState= Applies"},
      {Sdk::ConsentDialogState::DoesNotApply, false, "MaxSdkBase.ConsentDialogState= DoesNotApply"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.logged);
    // The fake is shared by the rows, so calls made for the previous wrapper are dropped before
    // the exact list is compared.
    sdk->calls.clear();
    auto w = Make();
    // Both calls are made by the constructor, and the key has to come before the initialisation
    // that uses it.
    EXPECT_EQ(sdk->calls, (std::vector<std::string>{"SetSdkKey", "InitializeSdk"}));
    EXPECT_EQ(sdk->sdkKey, "the-key");
    EXPECT_FALSE(w->SdkReady());
    // No value means "not known yet" here. After the Unknown state it remains without a value
    // although the service is ready, so callers must not take it as a sign of readiness.
    EXPECT_EQ(w->NeedsGdprConsent(), std::nullopt);
    sdk->FinishInitialization(row.state);
    EXPECT_TRUE(w->SdkReady());
    EXPECT_EQ(w->NeedsGdprConsent(), row.needs);
    EXPECT_TRUE(log.Contains(row.logged));
  }
}

TEST_F(MaxSdkWrapperTest, StartDeclaresConsentOnlyWhereItApplies) {
  for (const bool applies : {false, true}) {
    sdk->calls.clear();
    // Both rows write to one log, so it is emptied to tie the consent message to the current
    // wrapper.
    log.Clear();
    auto w = Make();
    sdk->FinishInitialization(applies ? Sdk::ConsentDialogState::Applies : Sdk::ConsentDialogState::DoesNotApply);
    w->Start();
    // Where consent does not apply, Start makes no consent call at all rather than declaring
    // false.
    EXPECT_EQ(sdk->Count("SetHasUserConsent true"), applies ? 1 : 0);
    EXPECT_EQ(log.Contains("MaxSdkWrapper.Start() : MaxSdk.SetHasUserConsent(true)"), applies);
  }
}

TEST_F(MaxSdkWrapperTest, FormatsStartOnlyOnceInitialisedAndForwardEvents) {
  auto w = Make();
  w->Start();  // not yet initialised: no format starts
  EXPECT_FALSE(sdk->HasEventHandler(Format::Interstitial));
  // Loads requested before the format has started are dropped, not queued: after initialisation
  // exactly one LoadAd per format is counted, from the later requests.
  w->LoadInterstitial();
  w->LoadRewarded();
  EXPECT_EQ(sdk->Count("LoadAd"), 0);
  EXPECT_FALSE(w->InterstitialReady());

  sdk->FinishInitialization(Sdk::ConsentDialogState::DoesNotApply);
  // An early Start does not use up the chance; a second call after initialisation starts the
  // formats.
  w->Start();
  w->LoadInterstitial();
  w->LoadRewarded();
  EXPECT_EQ(sdk->Count("LoadAd Interstitial i1"), 1);
  EXPECT_EQ(sdk->Count("LoadAd Rewarded r1"), 1);

  struct Row {
    Format format;
    Event type;
    double revenue;
    const char* expected;  // nullptr: nothing passed on
  };
  // Loaded events are not passed on for these two formats; readiness is asked through
  // InterstitialReady and RewardedReady. Revenue is passed on when positive, so 0 and -0.1 produce
  // no callback.
  const Row rows[] = {
      {Format::Interstitial, Event::Loaded, 0, nullptr},
      {Format::Interstitial, Event::LoadFailed, 0, "InterstitialLoadFailed"},
      {Format::Interstitial, Event::DisplayFailed, 0, "InterstitialFailedToDisplay"},
      {Format::Interstitial, Event::Displayed, 0, "InterstitialDisplayed"},
      {Format::Interstitial, Event::Clicked, 0, "InterstitialClicked"},
      {Format::Interstitial, Event::Hidden, 0, "InterstitialHidden"},
      {Format::Interstitial, Event::RevenuePaid, 0.5, "InterstitialRevenue 0.500000"},
      {Format::Interstitial, Event::RevenuePaid, 0, nullptr},
      {Format::Rewarded, Event::Loaded, 0, nullptr},
      {Format::Rewarded, Event::LoadFailed, 0, "RewardedLoadFailed"},
      {Format::Rewarded, Event::DisplayFailed, 0, "RewardedFailedToDisplay"},
      {Format::Rewarded, Event::Displayed, 0, "RewardedDisplayed"},
      {Format::Rewarded, Event::Clicked, 0, "RewardedClicked"},
      {Format::Rewarded, Event::ReceivedReward, 0, "RewardedReceivedReward"},
      {Format::Rewarded, Event::Hidden, 0, "RewardedHidden"},
      {Format::Rewarded, Event::RevenuePaid, 0.25, "RewardedRevenue 0.250000"},
      {Format::Rewarded, Event::RevenuePaid, -0.1, nullptr},
  };
  for (const Row& row : rows) {
    // Emptied per row, so the comparison also catches an event that fires a second callback.
    seen.clear();
    sdk->Emit(row.format, row.type, row.revenue);
    if (row.expected)
      EXPECT_EQ(seen, std::vector<std::string>{row.expected});
    else
      EXPECT_TRUE(seen.empty()) << seen.front();
  }
}

TEST_F(MaxSdkWrapperTest, ShowWhenNothingIsReadyIsALoadFailure) {
  auto w = Make();
  sdk->FinishInitialization(Sdk::ConsentDialogState::DoesNotApply);
  w->Start();
  // With no ad ready, the wrapper answers with a load failure rather than a display failure and
  // does not bother the service. A caller that reloads on load failure therefore recovers by the
  // same path.
  w->ShowInterstitial();
  w->ShowRewarded();
  EXPECT_EQ(seen, (std::vector<std::string>{"InterstitialLoadFailed", "RewardedLoadFailed"}));
  EXPECT_EQ(sdk->Count("ShowAd"), 0);

  // Readiness is read from the service when asked, so setting it on the fake is enough; no Loaded
  // event is needed.
  sdk->SetReady(Format::Interstitial, true);
  sdk->SetReady(Format::Rewarded, true);
  EXPECT_TRUE(w->InterstitialReady());
  EXPECT_TRUE(w->RewardedReady());
  w->ShowInterstitial();
  w->ShowRewarded();
  EXPECT_EQ(sdk->Count("ShowAd Interstitial i1"), 1);
  EXPECT_EQ(sdk->Count("ShowAd Rewarded r1"), 1);
  EXPECT_TRUE(log.Contains("MaxSdk.ShowInterstitial"));
  EXPECT_TRUE(log.Contains("MaxSdk.ShowRewarded"));
}

TEST_F(MaxSdkWrapperTest, BannerNeedsTheServiceAndAUnit) {
  // An empty banner unit turns off the banner even when the service is ready: neither showing nor
  // hiding reaches the service.
  auto noUnit = Make("the-key", "");
  sdk->FinishInitialization(Sdk::ConsentDialogState::DoesNotApply);
  EXPECT_FALSE(noUnit->StartBanner());
  noUnit->HideBanner();
  EXPECT_EQ(sdk->Count("CreateBanner") + sdk->Count("HideBanner"), 0);
  // Destroyed before the second wrapper is made on the same fake, so that later calls and events
  // concern only `w`.
  noUnit.reset();

  auto w = Make();
  // The fake has finished initialising once already, but for the earlier wrapper. Each wrapper
  // waits for the completion of its own initialisation.
  EXPECT_FALSE(w->StartBanner());  // not initialised yet
  EXPECT_EQ(sdk->Count("CreateBanner"), 0);
  sdk->FinishInitialization(Sdk::ConsentDialogState::DoesNotApply);
  // The banner is nevertheless created, coloured and shown, as the calls below prove, so the
  // result cannot be used to tell whether it is visible.
  EXPECT_FALSE(w->StartBanner());  // the result is always false
  EXPECT_EQ(sdk->Count("CreateBanner b1 BottomCenter"), 1);
  EXPECT_EQ(sdk->Count("SetBannerBackgroundColor b1 1 1 1 1"), 1);
  EXPECT_EQ(sdk->Count("ShowBanner b1"), 1);
  sdk->Emit(Format::Banner, Event::Loaded);
  sdk->Emit(Format::Banner, Event::Clicked);
  sdk->Emit(Format::Banner, Event::RevenuePaid, 0.01);
  EXPECT_EQ(seen, (std::vector<std::string>{"BannerLoaded", "BannerClicked", "BannerRevenue 0.010000"}));
  // Hiding names the unit and leaves the wrapper usable; the debugger request afterwards still
  // goes through.
  w->HideBanner();
  EXPECT_EQ(sdk->Count("HideBanner b1"), 1);
  w->ShowMediationDebugger();
  EXPECT_EQ(sdk->Count("ShowMediationDebugger"), 1);
}

TEST_F(MaxSdkWrapperTest, EmptyKeyIsReadyAtOnceWithNoAdvertisements) {
  auto w = Make("");
  EXPECT_TRUE(log.Contains("MaxSdkWrapper: key is empty."));
  // A missing key is reported once as an error, and the service is never contacted, not even to
  // initialise.
  EXPECT_EQ(log.Count(Engine::LogType::Error), 1);
  EXPECT_TRUE(sdk->calls.empty());
  // Ready at once, so a caller waiting for the service is not held up forever in a build without a
  // key.
  EXPECT_TRUE(w->SdkReady());
  EXPECT_EQ(w->NeedsGdprConsent(), std::nullopt);
  w->Start();
  w->LoadInterstitial();
  w->LoadRewarded();
  w->StartBanner();
  w->ShowMediationDebugger();
  // Ready describes the service, not its ads: both formats stay without an advertisement.
  EXPECT_FALSE(w->InterstitialReady());
  EXPECT_FALSE(w->RewardedReady());
  EXPECT_TRUE(sdk->calls.empty());
  // A show still gets an answer, the usual load failure, so a caller waiting for a callback is not
  // left hanging.
  w->ShowInterstitial();
  EXPECT_EQ(seen, std::vector<std::string>{"InterstitialLoadFailed"});
}

TEST_F(MaxSdkWrapperTest, ADestroyedWrapperLeavesNoHandlersBehind) {
  auto w = Make();
  sdk->FinishInitialization(Sdk::ConsentDialogState::DoesNotApply);
  w->Start();
  // Start and StartBanner together register handlers for the three formats, so the checks below
  // cover each registration the destructor has to undo.
  w->StartBanner();
  // The fake outlives the wrapper. A handler left in it would keep a pointer to a destroyed object
  // and be called on the next event.
  w.reset();
  EXPECT_FALSE(sdk->HasEventHandler(Format::Interstitial));
  EXPECT_FALSE(sdk->HasEventHandler(Format::Rewarded));
  EXPECT_FALSE(sdk->HasEventHandler(Format::Banner));
  sdk->FinishInitialization(Sdk::ConsentDialogState::Applies);  // must not reach the dead wrapper
}

}  // namespace
