// The game's ad policy: which service it uses, true and false results, analytics placements,
// the interstitial interval, the rewarded readiness stream and the banner.
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/streams/Subject.h"
#include "kit/ad/MaxSdkWrapper.h"
#include "kit/ad/MaxSdkWrapperDummy.h"
#include "services/Application.h"
#include "services/ad/GameAdManager.h"
#include "tests/support/GameAdFixture.h"

namespace {

using Format = Sdk::AdFormat;
using Event = Sdk::AdEventType;

// Tests drive the ad manager through its public calls and play the outside service's part by
// emitting events on sdk. Analytics, attribution and log are then read back to see what the
// manager did.
class GameAdManagerTest : public ::testing::Test, protected Test::GameAdFixture {
 protected:
  int begins = 0;
  // Holds each answer in order, so a missing, doubled or wrong result shows up; a single flag
  // would hide a second answer.
  std::vector<bool> ends;
  Tavrel::HcAd::IAdService::BeginCallback Begin() {
    return [this] { ++begins; };
  }
  Tavrel::HcAd::IAdService::EndCallback End() {
    return [this](bool ok) { ends.push_back(ok); };
  }
  // The order matters: Hidden without an earlier Displayed counts as a failed view, not a
  // completed one.
  void PlayInterstitialToTheEnd() {
    sdk->Emit(Format::Interstitial, Event::Displayed);
    sdk->Emit(Format::Interstitial, Event::Hidden);
  }
};

TEST_F(GameAdManagerTest, AReleaseIdentifierUsesTheOutsideServiceWithTheBuildsSettings) {
  ads->Initialize(nullptr, nullptr, true);
  ASSERT_NE(dynamic_cast<Tavrel::MaxSdkWrapper*>(ads->Inner()->Wrapper()), nullptr);
  EXPECT_EQ(sdk->sdkKey, ::Test::TestSecretConfig().maxSdkKey());
  // Initialize only begins the start-up; readiness comes when the outside service reports that it
  // has finished.
  EXPECT_FALSE(ads->ready());
  sdk->FinishInitialization(Sdk::ConsentDialogState::Applies);
  EXPECT_TRUE(ads->ready());
  EXPECT_EQ(ads->NeedsGdprConsent(), true);
  ads->StartAd(false);
  EXPECT_EQ(sdk->Count("LoadAd Interstitial 3f9c2a7b1e6d4085"), 1);
  EXPECT_EQ(attribution->Count("GetInstance " + ::Test::TestSecretConfig().tenjinApiKey()), 1);
}

TEST_F(GameAdManagerTest, DevelopmentIdentifiers) {
  // The results fit a case-sensitive search for "dev" anywhere in the identifier: "develop" counts
  // as development and "DEV" does not.
  const std::pair<const char*, bool> cases[] = {
      {"com.velmorant.game", false},   {"com.velmorant.game.dev", true}, {"dev.velmorant", true},
      {"com.velmorant.develop", true}, {"com.velmorant.DEV", false},     {"", false},
  };
  for (const auto& [identifier, development] : cases)
    EXPECT_EQ(Game::Application::IsDevelopmentIdentifier(identifier), development) << identifier;
}

#if !VELMORANT_RELEASE
TEST_F(GameAdManagerTest, ADevelopmentBuildSimulatesTheServiceUnderItsObject) {
  Engine::Application::SetIdentifier("com.velmorant.game.dev");
  ads->Initialize(nullptr, nullptr, true);
  auto* dummy = dynamic_cast<Tavrel::MaxSdkWrapperDummy*>(ads->Inner()->Wrapper());
  ASSERT_NE(dummy, nullptr);
  // The simulated service takes the place of the outside one, which must not receive a single
  // call.
  EXPECT_TRUE(sdk->calls.empty());
  EXPECT_EQ(ads->NeedsGdprConsent(), std::nullopt);  // not ready yet

  // The start-up routine's wait: once a frame until the simulated service is ready.
  struct Waiter final : Engine::Component {
    // Set after AddComponent and before StartRoutine, because the routine reads it as soon as it
    // runs.
    Tavrel::HcAd::GameAdManager* ads = nullptr;
    bool done = false;
    Engine::Routine Co() {
      co_await ads->WaitForReady();
      done = true;
    }
  };
  Waiter& waiter = world->CreateGameObject("Runner").AddComponent<Waiter>();
  waiter.ads = ads;
  waiter.StartRoutine(waiter.Co());
  world.StepSeconds(30);
  ASSERT_TRUE(waiter.done);
  EXPECT_EQ(ads->NeedsGdprConsent(), true);  // emulated, and online
  ads->StartAd(false);
  ads->TryStartBanner();
  world.Step();
  ASSERT_NE(dummy->AdCanvas(), nullptr);
  // The simulated canvas hangs under the manager's own object instead of standing loose in the
  // scene.
  EXPECT_EQ(dummy->AdCanvas()->gameObject().Parent(), &ads->gameObject());
  EXPECT_TRUE(dummy->BannerImage()->Enabled());
}
#endif

TEST_F(GameAdManagerTest, WaitForReadyEndsWhenTheOutsideServiceHasInitialised) {
  ads->Initialize(nullptr, nullptr, true);
  struct Waiter final : Engine::Component {
    Tavrel::HcAd::GameAdManager* ads = nullptr;
    // Stays -1 while the routine waits; afterwards it holds the frame in which the wait ended.
    int frames = -1;
    Engine::Routine Co() {
      co_await ads->WaitForReady();
      frames = static_cast<int>(Engine::Time::FrameCount());
    }
  };
  Waiter& waiter = world->CreateGameObject("Runner").AddComponent<Waiter>();
  waiter.ads = ads;
  waiter.StartRoutine(waiter.Co());
  world.Step(10);
  EXPECT_EQ(waiter.frames, -1);
  sdk->FinishInitialization(Sdk::ConsentDialogState::Unknown);
  const int readyAt = static_cast<int>(Engine::Time::FrameCount());
  world.Step(2);
  // Initialisation finishes between two steps, so the waiting routine can notice it only in the
  // next frame, one after readyAt.
  EXPECT_EQ(waiter.frames, readyAt + 1);
  // An unknown consent state gives no value even though the service is ready, so an empty result
  // does not by itself mean "not ready".
  EXPECT_EQ(ads->NeedsGdprConsent(), std::nullopt);
}

TEST_F(GameAdManagerTest, ACompletedInterstitialIsTrueAndReportedWithItsPlacement) {
  Started();
  sdk->SetReady(Format::Interstitial, true);
  ads->ShowInterstitial(Begin(), End());
  EXPECT_TRUE(log.Contains("GameAdManager.ShowInterstitial: timer=0 interval=0"));
  // The request alone does not run the begin callback; that waits until the advertisement is on
  // screen.
  EXPECT_EQ(begins, 0);
  sdk->Emit(Format::Interstitial, Event::Displayed);
  EXPECT_EQ(begins, 1);
  EXPECT_EQ(analytics->events, std::vector<std::string>{"ad_start Interstitial"});
  // Being displayed is not yet a result. The end callback and the ad_complete event both wait for
  // Hidden.
  EXPECT_TRUE(ends.empty());
  sdk->Emit(Format::Interstitial, Event::Hidden);
  EXPECT_EQ(ends, std::vector<bool>{true});
  EXPECT_EQ(analytics->events, (std::vector<std::string>{"ad_start Interstitial", "ad_complete Interstitial"}));
  EXPECT_TRUE(log.Contains("AdManager.OnEnd : None"));
}

TEST_F(GameAdManagerTest, FailuresAndRefusalsAreFalse) {
  Started();
  struct Row {
    const char* name;
    std::function<void(::Test::GameAdFixture&)> afterRequest;  // empty: refused (nothing loaded)
    bool ready;
  };
  const Row rows[] = {
      {"nothing loaded", nullptr, false},
      {"display failed", [](::Test::GameAdFixture& f) { f.sdk->Emit(Format::Interstitial, Event::DisplayFailed); },
       true},
      {"hidden before displayed", [](::Test::GameAdFixture& f) { f.sdk->Emit(Format::Interstitial, Event::Hidden); },
       true},
      {"timed out", [](::Test::GameAdFixture& f) { f.ads->OnTimeout(); }, true},
  };
  // The rows share one manager, so each failure must also leave it able to take the next request.
  // If one left it busy, the next request would be refused at once and the check that ends is
  // still empty would fail.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ends.clear();
    analytics->events.clear();
    sdk->SetReady(Format::Interstitial, row.ready);
    ads->ShowInterstitial(Begin(), End());
    // A refused request answers before ShowInterstitial returns, so that row has nothing to emit
    // and false is already recorded.
    if (row.afterRequest) {
      EXPECT_TRUE(ends.empty());
      row.afterRequest(*this);
    }
    EXPECT_EQ(ends, std::vector<bool>{false});
    // A failed view may have logged its start, but must never be counted as complete.
    for (const std::string& e : analytics->events) EXPECT_EQ(e.find("ad_complete"), std::string::npos) << e;
  }
}

TEST_F(GameAdManagerTest, RewardedIsTrueOnlyWithTheReward) {
  Started();
  sdk->SetReady(Format::Rewarded, true);
  // The name given here becomes the placement in the analytics events.
  ads->ShowRewardedAd("Coins", Begin(), End());
  sdk->Emit(Format::Rewarded, Event::Displayed);
  sdk->Emit(Format::Rewarded, Event::Hidden);
  // Watching and closing without the reward event is a false result, and no ad_complete is sent
  // for it.
  EXPECT_EQ(ends, std::vector<bool>{false});
  EXPECT_EQ(analytics->events, std::vector<std::string>{"ad_start Coins"});

  ads->ShowRewardedAd("Coins", Begin(), End());
  sdk->Emit(Format::Rewarded, Event::Displayed);
  sdk->Emit(Format::Rewarded, Event::ReceivedReward);
  sdk->Emit(Format::Rewarded, Event::Hidden);
  EXPECT_EQ(ends, (std::vector<bool>{false, true}));
  EXPECT_EQ(analytics->events.back(), "ad_complete Coins");
  // The begin callback runs once for each displayed view, whether or not the reward followed.
  EXPECT_EQ(begins, 2);
}

TEST_F(GameAdManagerTest, ARequestRefusedDuringAnotherLeavesTheOneInProgressAlone) {
  Started();
  sdk->SetReady(Format::Interstitial, true);
  sdk->SetReady(Format::Rewarded, true);
  ads->ShowInterstitial(Begin(), End());
  sdk->Emit(Format::Interstitial, Event::Displayed);
  // Collects the refused answers apart from ends, so the check can tell them from the answer of
  // the view in progress.
  std::vector<bool> second;
  ads->ShowRewardedAd("Coins", nullptr, [&](bool ok) { second.push_back(ok); });
  ads->ShowInterstitial(nullptr, [&](bool ok) { second.push_back(ok); });
  EXPECT_EQ(second, (std::vector<bool>{false, false}));
  sdk->Emit(Format::Interstitial, Event::Hidden);
  EXPECT_EQ(ends, std::vector<bool>{true});
  // The refused "Coins" request must not overwrite the placement of the interstitial that is still
  // on screen.
  EXPECT_EQ(analytics->events.back(), "ad_complete Interstitial");
}

TEST_F(GameAdManagerTest, RemovedAdsAnswerFalseForTheRestOfTheRun) {
  for (const bool viaStart : {true, false}) {
    SCOPED_TRACE(viaStart ? "StartAd(true)" : "disableAd");
    ends.clear();
    // Both passes use the same sdk, so its call list is emptied to make the count at the end cover
    // this pass alone.
    sdk->calls.clear();
    if (viaStart) {
      Started(true);
    } else {
      Started(false);
      ads->disableAd();
    }
    sdk->SetReady(Format::Interstitial, true);
    sdk->SetReady(Format::Rewarded, true);
    ads->ShowInterstitial(Begin(), End());
    EXPECT_EQ(ends, std::vector<bool>{false});
    // A completed rewarded view does not bring interstitials back.
    ads->ShowRewardedAd("Coins", nullptr, nullptr);
    sdk->Emit(Format::Rewarded, Event::Displayed);
    sdk->Emit(Format::Rewarded, Event::ReceivedReward);
    sdk->Emit(Format::Rewarded, Event::Hidden);
    ads->ShowInterstitial(Begin(), End());
    EXPECT_EQ(ends, (std::vector<bool>{false, false}));
    // The refusal happens before the outside service is asked, although an interstitial is
    // reported as loaded.
    EXPECT_EQ(sdk->Count("ShowAd Interstitial"), 0);
  }
}

TEST_F(GameAdManagerTest, TheIntervalCountsTimeOutsidePlayOnceConnected) {
  Engine::Subject<Engine::Unit> gameStart, gameEnd;
  Engine::Subject<int> levelChanged;
  Started();
  // Connecting the streams switches the interval on; the level stream sets its length, and the
  // start and end streams decide when time counts.
  ads->InitializeStream(gameStart.AsObservable(), gameEnd.AsObservable(), levelChanged.AsObservable());
  sdk->SetReady(Format::Interstitial, true);
  levelChanged.OnNext(1);
  EXPECT_FLOAT_EQ(ads->InterstitialFrequency(), 1);
  EXPECT_EQ(sdk->Count("ShowBanner"), 1);  // the level change starts the banner
  levelChanged.OnNext(2);
  EXPECT_EQ(sdk->Count("ShowBanner"), 1);

  gameStart.OnNext({});
  world.StepSeconds(5);  // play does not count
  EXPECT_FLOAT_EQ(ads->InterstitialTimer(), 0);
  gameEnd.OnNext({});
  // Only 0.5 s of the 1 s interval has passed, so the request is refused without reaching the
  // service or analytics.
  world.StepSeconds(0.5);
  ads->ShowInterstitial(Begin(), End());
  EXPECT_EQ(ends, std::vector<bool>{false});
  EXPECT_EQ(sdk->Count("ShowAd"), 0);
  EXPECT_TRUE(analytics->events.empty());

  // Together with the earlier 0.5 s this makes 1.05 s, just over the interval of 1 s. The refused
  // request in between did not restart the count.
  world.StepSeconds(0.55);
  ads->ShowInterstitial(Begin(), End());
  EXPECT_EQ(sdk->Count("ShowAd Interstitial"), 1);
  PlayInterstitialToTheEnd();
  EXPECT_EQ(ends, (std::vector<bool>{false, true}));
  // The completed advertisement restarts the count.
  EXPECT_LT(ads->InterstitialTimer(), 0.05f);
  ads->ShowInterstitial(Begin(), End());
  EXPECT_EQ(ends, (std::vector<bool>{false, true, false}));

  // The interval runs on game time: slow motion slows it, a stopped clock stops it.
  Engine::Time::SetTimeScale(0);
  world.StepSeconds(3);
  EXPECT_LT(ads->InterstitialTimer(), 0.05f);
  // The time scale is global, so it is put back for whatever runs next.
  Engine::Time::SetTimeScale(1);
}

TEST_F(GameAdManagerTest, WithoutTheStreamsEveryRequestPasses) {
  Started();
  sdk->SetReady(Format::Interstitial, true);
  // No time passes between the three requests; with no stream connected the interval stays 0 and
  // cannot hold one back.
  for (int i = 0; i < 3; ++i) {
    ads->ShowInterstitial(Begin(), End());
    PlayInterstitialToTheEnd();
  }
  EXPECT_EQ(ends, (std::vector<bool>{true, true, true}));
}

TEST_F(GameAdManagerTest, RewardedReadinessStream) {
  Started();
  std::vector<bool> early, late;
  ads->RewardedAdReadyStream().Subscribe([&](bool r) { early.push_back(r); }).AddTo(*ads);
  // A new subscriber gets the present value at once, before any frame runs.
  EXPECT_EQ(early, std::vector<bool>{false});
  world.StepSeconds(2);
  // Only changes are passed on, so two seconds of refreshes with the same answer add nothing.
  EXPECT_EQ(early, std::vector<bool>{false});
  sdk->SetReady(Format::Rewarded, true);
  world.StepSeconds(1.1);  // the cached readiness refreshes once a second
  EXPECT_EQ(early, (std::vector<bool>{false, true}));
  ads->RewardedAdReadyStream().Subscribe([&](bool r) { late.push_back(r); }).AddTo(*ads);
  // A late subscriber starts from the current value and does not get the earlier false.
  EXPECT_EQ(late, std::vector<bool>{true});
  world.StepSeconds(3);
  EXPECT_EQ(early, (std::vector<bool>{false, true}));
  sdk->SetReady(Format::Rewarded, false);
  world.StepSeconds(1.1);
  EXPECT_EQ(early, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(late, (std::vector<bool>{true, false}));
}

TEST_F(GameAdManagerTest, RevenueGoesToAnalyticsWithItsPlacement) {
  Started();
  sdk->SetReady(Format::Interstitial, true);
  ads->TryStartBanner();
  // No view is requested first: revenue reports do not depend on an advertisement being in
  // progress, and each takes its placement from its format.
  sdk->Emit(Format::Interstitial, Event::RevenuePaid, 0.5);
  sdk->Emit(Format::Rewarded, Event::RevenuePaid, 0.25);
  sdk->Emit(Format::Banner, Event::RevenuePaid, 0.125);
  EXPECT_EQ(analytics->events,
            (std::vector<std::string>{"tr_ad_revenue Interstitial 0.500000", "tr_ad_revenue Reward 0.250000",
                                      "tr_ad_revenue Banner 0.125000"}));
  Game::ServiceLocator::Reset();  // no analytics: nothing fails
  sdk->Emit(Format::Interstitial, Event::RevenuePaid, 0.5);
}

TEST_F(GameAdManagerTest, BannerStartsOnceAndOnlyWhenTheServiceIsReady) {
  ads->TryStartBanner();  // no state machine yet
  ads->Initialize(nullptr, nullptr, true);
  ads->TryStartBanner();  // not ready
  EXPECT_EQ(sdk->Count("ShowBanner"), 0);
  sdk->FinishInitialization(Sdk::ConsentDialogState::DoesNotApply);
  ads->StartAd(false);
  ads->TryStartBanner();
  ads->TryStartBanner();
  // One call for four attempts: the two early ones neither reach the service nor use up the single
  // start, and the last is ignored because the banner already runs.
  EXPECT_EQ(sdk->Count("ShowBanner 0e9d8c7b6a5f4e3d"), 1);
}

TEST_F(GameAdManagerTest, ResumeReconnectsAttributionAndTheDebuggerOpens) {
  Started();
  // Drops the calls made during start-up, so the Connect counted below can only come from the
  // resume.
  attribution->calls.clear();
  ads->OnApplicationPause(true);
  EXPECT_TRUE(attribution->calls.empty());
  ads->OnApplicationPause(false);
  EXPECT_EQ(attribution->Count("Connect"), 1);
  ads->ShowMediationDebugger();
  EXPECT_EQ(sdk->Count("ShowMediationDebugger"), 1);
}

}  // namespace
