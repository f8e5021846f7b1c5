// The start-up of the game's services: what is registered, the stopped clock behind the
// loading screen, the consent window across starts and the bounded wait for the remote
// configuration. Each "start" is a new world and new services over the same data folder.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/ContentTemplates.h"
#include "content/LabelPictures.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "game/data/GameParameter.h"
#include "game/data/IABTestDataProvider.h"
#include "game/data/IUserDataProvider.h"
#include "input/ITouchInputStreamService.h"
#include "sdk/ad/FakeAdMediationSdk.h"
#include "sdk/analytics/FakeAnalyticsPlatform.h"
#include "sdk/attribution/FakeAttributionSdk.h"
#include "services/Gdpr.h"
#include "services/ServiceLocator.h"
#include "services/ad/GameAdManager.h"
#include "services/bootstrap/CoreServiceRunner.h"
#include "services/bootstrap/CoreServices.h"
#include "services/consent/GdprWindow.h"
#include "services/sound/ISoundService.h"
#include "tests/support/GameAdFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

using Consent = Sdk::ConsentDialogState;
using Game::CoreServiceRunner;
using Game::CoreServices;
using Game::Gdpr;

// One application start over the shared data folder.
struct Start {
  ::Test::TestWorld world;
  // The fakes are shared pointers because the same objects go into the settings below: the test
  // keeps its own handle to drive them and read their counters after the services have taken
  // theirs.
  std::shared_ptr<Sdk::FakeAdMediationSdk> sdk = std::make_shared<Sdk::FakeAdMediationSdk>();
  std::shared_ptr<Sdk::FakeAnalyticsPlatform> analytics = std::make_shared<Sdk::FakeAnalyticsPlatform>();
  std::shared_ptr<CoreServices> services;

  Start() {
    // The locator is static state that outlives a start, so it is emptied before Initialize
    // registers this start's services.
    Game::ServiceLocator::Reset();
    CoreServices::Settings settings;
    settings.analyticsPlatform = analytics;
    settings.mediation = sdk;
    settings.attribution = std::make_shared<Sdk::FakeAttributionSdk>();
    settings.adConfig = std::make_unique<::Test::TestSecretConfig>();
    // Settings are moved because adConfig is a unique_ptr, which makes them impossible to copy.
    // The world is declared first and so already exists here.
    services = CoreServices::Initialize(*world, std::move(settings));
  }
  // This body runs before the members are destroyed, so the handle on the services is released and
  // the locator emptied while the world is still there.
  ~Start() {
    services.reset();
    Game::ServiceLocator::Reset();
  }
  CoreServiceRunner& Runner() { return *services->Runner(); }
  // Null when the consent check was skipped, since no window is made then. The pointer is looked
  // up afresh on each call.
  Game::GdprWindow* Window() { return Runner().Window(); }
  // False both for a hidden window and for none at all. Tests that must tell the two apart also
  // check Window() itself.
  bool WindowShown() { return Window() && Window()->gameObject().ActiveInHierarchy(); }
  /// The mediation service reports readiness with this consent state; a few frames pass.
  void AdsReady(Consent consent) {
    // The fake reports only when told to, so a test decides how long the start stays waiting for
    // the ads. The frames after it give the runner time to act on the report.
    sdk->FinishInitialization(consent);
    world.Step(3);
  }
  void PressAccept() {
    // A failed ASSERT leaves only this helper, not the test that called it, so the test's own
    // expectations still run afterwards.
    ASSERT_NE(Window(), nullptr);
    Engine::Button* accept = nullptr;
    for (Engine::Button* b : Window()->gameObject().GetComponentsInChildren<Engine::Button>())
      if (b->gameObject().Name() == "AcceptButton") accept = b;
    ASSERT_NE(accept, nullptr);
    accept->Click();
    // The effects of the click are looked at only after two more frames.
    world.Step(2);
  }
};

// A fixture object is made for each test, so each test begins with its own empty folder, while the
// starts inside one test share it and see what earlier ones stored.
class StartUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The paths are set before the test body makes its first Start, so even the first load and
    // save go to the temporary folder.
    Engine::Application::SetPersistentDataPath(folder.Path());
    Engine::Prefs::SetFilePath(folder.File("prefs.json"));
    Engine::Application::SetIdentifier("com.velmorant.game");
    // Templates are static too: clearing first means RegisterAll fills an empty table, whatever
    // ran before in this process.
    Engine::Templates::Clear();
    Content::ContentTemplates::RegisterAll();
  }
  void TearDown() override {
    Engine::Application::SetIdentifier(identifier);
    Engine::Templates::Clear();
  }
  ::Test::TempFolder folder;
  // Initialised while the fixture is constructed, before SetUp replaces the identifier, so it
  // holds the value that TearDown puts back.
  const std::string identifier = Engine::Application::Identifier();
};

TEST_F(StartUpTest, EveryServiceIsRegisteredAndTheRunnerCountsFrames) {
  Start start;
  using Game::ServiceLocator;
  EXPECT_NE(ServiceLocator::Resolve<HC::Reactive::Input::ITouchInputStreamService>(), nullptr);
  EXPECT_EQ(ServiceLocator::Resolve<Game::IAnalyticService>(), start.services->Analytics().Analytics());
  EXPECT_NE(ServiceLocator::Resolve<Game::Data::IABTestDataProvider>(), nullptr);
  // One object answers for both advertising interfaces. The casts turn its pointer into the
  // interface's own type, so that each comparison is between like pointers.
  EXPECT_EQ(ServiceLocator::Resolve<Tavrel::HcAd::IAdService>().get(),
            static_cast<Tavrel::HcAd::IAdService*>(start.services->Ads()));
  EXPECT_EQ(ServiceLocator::Resolve<Tavrel::HcAd::IMaxService>().get(),
            static_cast<Tavrel::HcAd::IMaxService*>(start.services->Ads()));
  EXPECT_NE(ServiceLocator::Resolve<Game::ISoundService>(), nullptr);
  EXPECT_NE(ServiceLocator::Resolve<Game::Data::IUserDataProvider>(), nullptr);
  // The runner itself is the registered frame counter, not a separate object.
  EXPECT_EQ(ServiceLocator::Resolve<Game::IFPSCounterService>().get(),
            static_cast<Game::IFPSCounterService*>(&start.Runner()));
  EXPECT_EQ(Engine::Time::TargetFrameRate(), 60);

  // No sample before half a second of real time; then frames over the elapsed real time.
  start.world.StepSeconds(0.4);
  // 0.4 s is short of the half second, so the value is still its initial zero. The next 0.2 s
  // bring the total to 0.6 s and the first sample with it.
  EXPECT_EQ(start.Runner().FPS(), 0.0f);
  start.world.StepSeconds(0.2);
  EXPECT_NEAR(start.Runner().FPS(), 60.0f, 2.0f);
}

// Work done behind the loading screen goes piece by piece, one a frame, while the ads are
// still awaited and the clock stands still; the goal boxes' pictures are among it.
TEST_F(StartUpTest, PreparationsRunOnePieceAFrameBehindTheLoadingScreen) {
  Start start;
  std::vector<std::uint64_t> frames;
  // The returned value says whether there is more to do: after the first and second calls the size
  // is 1 and 2, so it is true, and at 3 it is false and the piece is finished.
  start.Runner().preparations.push_back([&] {
    frames.push_back(Engine::Time::FrameCount());
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f) << "behind the loading screen";
    return frames.size() < 3;
  });
  start.world.Step(40);
  // Forty frames are far more than three, so exactly three entries also show that a finished
  // preparation is not called again. It is an ASSERT because the entries are indexed below.
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[1], frames[0] + 1);
  EXPECT_EQ(frames[2], frames[1] + 1);
  // Pictures are looked up by their text. The ads were never reported ready in this test, so these
  // were made during the wait.
  EXPECT_TRUE(Content::LabelPictures::Has("x"));
  for (const int multiplier : Game::Data::GameParameter::Instance().GoalBoxMultipliers)
    EXPECT_TRUE(Content::LabelPictures::Has(std::to_string(multiplier))) << multiplier;
}

TEST_F(StartUpTest, LoggedExceptionsReachAnalytics) {
  Start start;
  Engine::Log::Exception("boom", "at A");
  bool sent = false;
  // The queue may hold other events of the start as well, so one match anywhere in it is enough.
  for (const auto& e : start.services->Analytics().Firebase()->EventQueue()) sent |= e.customName == "tr_exception";
  EXPECT_TRUE(sent);
}

TEST_F(StartUpTest, FirstStartOfflineWaitsForTheAdsAndAtMostFiveSecondsForTheRemoteConfiguration) {
  ::Test::LogCapture log;
  Start start;  // the fake's dependency check never completes: no network
  start.world.StepSeconds(2);
  EXPECT_EQ(Engine::Time::TimeScale(), 0.0f) << "the clock stands still until the ads are ready";
  EXPECT_EQ(start.Runner().loadingLogo->step, 0);
  // The five seconds count from about here, not from the start: the 2 s already spent would
  // otherwise end the wait during the next 4.8 s.
  start.AdsReady(Consent::DoesNotApply);
  EXPECT_NE(start.Window(), nullptr);
  EXPECT_FALSE(start.WindowShown()) << "consent does not apply: the window stays hidden";
  // Skipping the check and having accepted are two separate facts: where consent does not apply
  // the first is stored without the second.
  EXPECT_TRUE(Gdpr::CanSkipCheck());
  EXPECT_FALSE(Gdpr::Accepted());
  EXPECT_EQ(start.sdk->Count("CreateBanner"), 1);
  EXPECT_EQ(start.Runner().loadingLogo->step, 3);
  // Three frames and 4.8 s stay just under the limit of five seconds; the further 0.3 s below
  // cross it.
  start.world.StepSeconds(4.8);
  EXPECT_FALSE(start.Runner().Started());
  EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
  start.world.StepSeconds(0.3);
  EXPECT_TRUE(start.Runner().Started());
  EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
  EXPECT_TRUE(log.Contains("Assign Empty TestGroup"));
  // Running out of time still counts as initialised: the empty group is assigned, so whatever
  // waits for the data can go on.
  EXPECT_TRUE(Game::ServiceLocator::Resolve<Game::Data::IABTestDataProvider>()->IsDataInitialized());
  EXPECT_FALSE(start.Runner().loadingLogo->gameObject().ActiveSelf());
  EXPECT_FALSE(start.Runner().blackScreen->Enabled());
}

TEST_F(StartUpTest, ConsentAppliesTheWindowHoldsTheStartUntilAcceptedAndASecondStartNeitherAsksNorWaits) {
  {
    // The scope ends the first start before the second is built. Were both alive, the first one's
    // destructor would later empty the locator that the second had filled.
    Start first;
    first.AdsReady(Consent::Applies);
    ASSERT_TRUE(first.WindowShown());
    // Ten seconds is twice the limit for the remote configuration, so that limit cannot be what
    // closes the window.
    first.world.StepSeconds(10);
    EXPECT_TRUE(first.WindowShown()) << "no time-out";
    EXPECT_EQ(first.sdk->Count("CreateBanner"), 0) << "advertising waits for consent";
    first.PressAccept();
    EXPECT_FALSE(first.WindowShown());
    EXPECT_TRUE(Gdpr::Accepted());
    EXPECT_TRUE(Gdpr::CanSkipCheck());
    // Longer than the five seconds allowed for the remote configuration, which never arrives here
    // either.
    first.world.StepSeconds(5.5);
    EXPECT_TRUE(first.Runner().Started());
  }
  Start second;  // the group of the first start is stored now
  second.AdsReady(Consent::Applies);
  EXPECT_EQ(second.Window(), nullptr) << "a skippable check makes no window at all";
  // Only the three frames of AdsReady have passed, so any wait for the remote configuration would
  // show as not started.
  EXPECT_TRUE(second.Runner().Started()) << "a stored group means no wait";
}

TEST_F(StartUpTest, ConsentThatAppliesOnlyAtTheSecondStartIsOfferedAtTheThird) {
  {
    Start first;
    first.AdsReady(Consent::DoesNotApply);
    EXPECT_TRUE(Gdpr::CanSkipCheck());
  }
  {
    Start second;
    second.AdsReady(Consent::Applies);
    EXPECT_EQ(second.Window(), nullptr);
    // The skip stored by the first start still keeps the window away in this one, but the new
    // answer clears it, and the third start reads the cleared value.
    EXPECT_FALSE(Gdpr::CanSkipCheck()) << "offered again at the next start";
  }
  Start third;
  third.AdsReady(Consent::Applies);
  EXPECT_TRUE(third.WindowShown());
}

TEST_F(StartUpTest, AnUnknownRequirementShowsNothingAndAsksAgainNextTime) {
  {
    Start first;
    // An unknown answer stores neither a skip nor an acceptance, so the next start decides from
    // its own answer.
    first.AdsReady(Consent::Unknown);
    EXPECT_FALSE(first.WindowShown());
    EXPECT_FALSE(Gdpr::CanSkipCheck());
    EXPECT_FALSE(Gdpr::Accepted());
  }
  Start second;
  second.AdsReady(Consent::Applies);
  EXPECT_TRUE(second.WindowShown());
}

TEST_F(StartUpTest, ThePrivacyPolicyOpensEveryTimeAndLeavesTheWindowOpen) {
  std::vector<std::string> opened;
  // The opener is static and refers to the local vector, so it is removed again below, before the
  // vector goes out of scope.
  Engine::Application::SetUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  Start start;
  start.AdsReady(Consent::Applies);
  ASSERT_TRUE(start.WindowShown());
  for (Engine::Button* b : start.Window()->gameObject().GetComponentsInChildren<Engine::Button>())
    if (b->gameObject().Name() == "PrivacyPolicyButton") {
      // Two clicks must give two openings; a button that works only once would leave a single
      // entry.
      b->Click();
      b->Click();
    }
  start.world.Step(2);
  Engine::Application::SetUrlOpener({});
  EXPECT_EQ(opened,
            (std::vector<std::string>{Game::GdprWindow::PrivacyPolicyUrl(), Game::GdprWindow::PrivacyPolicyUrl()}));
  EXPECT_TRUE(start.WindowShown());
}

}  // namespace
