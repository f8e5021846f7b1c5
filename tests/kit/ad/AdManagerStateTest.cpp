// The ad state machine's states and transitions, its end callbacks and its refusals.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/AdFixture.h"

namespace {

using State = Tavrel::AdManager::StateType;
using Error = Tavrel::AdManager::ErrorType;
using Format = Sdk::AdFormat;
using Event = Sdk::AdEventType;

// The starting points that Reach can produce, each through the manager's public calls and service
// events.
enum class From { Idle, WaitingInterstitial, PlayingInterstitial, WaitingRewarded, PlayingRewarded };
// What Fire can do to the manager: service events for either format, the timeout and new show
// requests.
enum class Trigger {
  InterstitialDisplayed,
  InterstitialHidden,
  InterstitialDisplayFailed,
  RewardedDisplayed,
  RewardedReceivedReward,
  RewardedHidden,
  RewardedDisplayFailed,
  Timeout,
  ShowInterstitial,
  ShowRewarded,
};

// Drives the manager into a chosen state, applies one trigger and records which callbacks ran.
// Reach stores Begin and End in the manager, while Fire passes no callbacks, so anything that
// arrives in begins or ends comes from the request made by Reach.
class AdManagerStateTest : public ::testing::Test, protected Test::AdFixture {
 protected:
  int begins = 0;
  // Kept as a list, so a callback that runs twice, or with a different result the second time, is
  // noticed.
  std::vector<Error> ends;

  Tavrel::AdManager::BeginCallback Begin() {
    return [this] { ++begins; };
  }
  Tavrel::AdManager::EndCallback End() {
    return [this](Error e) { ends.push_back(e); };
  }

  // Expects a manager that has not been started yet. A waiting state is a show request without a
  // display event; a playing state adds the Displayed event.
  void Reach(From from) {
    StartIdle();
    // Both formats are made ready, so that a show request fired later can be refused only because
    // of the state and not because nothing is loaded.
    sdk->SetReady(Format::Interstitial, true);
    sdk->SetReady(Format::Rewarded, true);
    switch (from) {
      case From::Idle: break;
      case From::WaitingInterstitial: ad->ShowInterstitial(Begin(), End()); break;
      case From::PlayingInterstitial:
        ad->ShowInterstitial(Begin(), End());
        sdk->Emit(Format::Interstitial, Event::Displayed);
        break;
      case From::WaitingRewarded: ad->ShowRewarded(Begin(), End()); break;
      case From::PlayingRewarded:
        ad->ShowRewarded(Begin(), End());
        sdk->Emit(Format::Rewarded, Event::Displayed);
        break;
    }
  }

  // Return values are dropped here; the tests judge a trigger by the state, the callbacks and the
  // reports it leaves behind.
  void Fire(Trigger trigger) {
    switch (trigger) {
      case Trigger::InterstitialDisplayed: sdk->Emit(Format::Interstitial, Event::Displayed); break;
      case Trigger::InterstitialHidden: sdk->Emit(Format::Interstitial, Event::Hidden); break;
      case Trigger::InterstitialDisplayFailed: sdk->Emit(Format::Interstitial, Event::DisplayFailed); break;
      case Trigger::RewardedDisplayed: sdk->Emit(Format::Rewarded, Event::Displayed); break;
      case Trigger::RewardedReceivedReward: sdk->Emit(Format::Rewarded, Event::ReceivedReward); break;
      case Trigger::RewardedHidden: sdk->Emit(Format::Rewarded, Event::Hidden); break;
      case Trigger::RewardedDisplayFailed: sdk->Emit(Format::Rewarded, Event::DisplayFailed); break;
      case Trigger::Timeout: ad->OnTimeout(); break;
      // A refused request's own callback is not the stored one: give it none.
      case Trigger::ShowInterstitial: ad->ShowInterstitial(nullptr, nullptr); break;
      case Trigger::ShowRewarded: ad->ShowRewarded(nullptr, nullptr); break;
    }
  }
};

TEST_F(AdManagerStateTest, InitialiseAndStart) {
  EXPECT_EQ(ad->State(), State::NotInitialized);
  EXPECT_FALSE(ad->SdkReady());
  // An empty optional means not known yet; after initialisation the answer becomes true or false.
  EXPECT_EQ(ad->NeedsGdprConsent(), std::nullopt);

  EXPECT_EQ(ad->Start(0), Error::NotInitiailized);
  EXPECT_EQ(ad->LastError(), Error::NotInitiailized);
  EXPECT_TRUE(log.Contains("AdManager.Start: NotInitiailized"));

  Initialize();
  EXPECT_EQ(ad->State(), State::Initializing);
  // Initialize has been called but the service has not answered. Start refuses, leaves the state
  // alone and asks for no loads, so it can simply be called again later.
  EXPECT_EQ(ad->Start(0), Error::SdkNotReady);
  EXPECT_TRUE(log.Contains("AdManager.Start: SdkNotReady"));
  EXPECT_EQ(ad->State(), State::Initializing);
  EXPECT_EQ(sdk->Count("LoadAd"), 0);

  sdk->FinishInitialization(Sdk::ConsentDialogState::Applies);
  EXPECT_TRUE(ad->SdkReady());
  EXPECT_EQ(ad->NeedsGdprConsent(), true);
  EXPECT_EQ(ad->Start(0), Error::None);
  EXPECT_EQ(ad->State(), State::Idle);
  // Start asks for both formats at once, each with its own ad unit.
  EXPECT_EQ(sdk->Count("LoadAd Interstitial inter-unit"), 1);
  EXPECT_EQ(sdk->Count("LoadAd Rewarded reward-unit"), 1);

  // Started already: nothing more happens.
  EXPECT_EQ(ad->Start(0), Error::None);
  // Still the two loads of the first start, one for each format.
  EXPECT_EQ(sdk->Count("LoadAd"), 2);
}

// Each row builds a new manager, brings it to a state, fires one trigger and checks the new state
// and the end callback. The service's events win over the manager's own expectation: a display
// event moves it to the playing state of that format even from Idle or from the other format.
TEST_F(AdManagerStateTest, TransitionTable) {
  struct Row {
    From from;
    Trigger trigger;
    State to;
    // Empty means that the callback must not run at all.
    std::optional<Error> end;  // the stored end callback's result, when it is called
  };
  // An advertisement hidden without having been seen to play ends as Skipped, and so does one
  // closed by the other format's Hidden event. A show request made while another is waiting or
  // playing changes nothing, and its refusal does not reach the stored callback.
  const Row rows[] = {
      {From::Idle, Trigger::InterstitialDisplayed, State::PlayingInterstitial, {}},
      {From::Idle, Trigger::InterstitialHidden, State::Idle, {}},
      {From::Idle, Trigger::RewardedDisplayed, State::PlayingRewarded, {}},
      {From::Idle, Trigger::RewardedDisplayFailed, State::Idle, {}},
      {From::Idle, Trigger::Timeout, State::Idle, {}},
      {From::Idle, Trigger::ShowInterstitial, State::WaitingInterstitial, {}},
      {From::Idle, Trigger::ShowRewarded, State::WaitingRewarded, {}},
      {From::WaitingInterstitial, Trigger::InterstitialDisplayed, State::PlayingInterstitial, {}},
      {From::WaitingInterstitial, Trigger::InterstitialHidden, State::Idle, Error::Skipped},
      {From::WaitingInterstitial, Trigger::InterstitialDisplayFailed, State::Idle, Error::InterstitialDisplayFailed},
      {From::WaitingInterstitial, Trigger::Timeout, State::Idle, Error::Timeout},
      {From::WaitingInterstitial, Trigger::ShowInterstitial, State::WaitingInterstitial, {}},
      {From::WaitingInterstitial, Trigger::RewardedDisplayed, State::PlayingRewarded, {}},
      {From::PlayingInterstitial, Trigger::InterstitialHidden, State::Idle, Error::None},
      {From::PlayingInterstitial, Trigger::InterstitialDisplayFailed, State::Idle, Error::InterstitialDisplayFailed},
      {From::PlayingInterstitial, Trigger::Timeout, State::Idle, Error::Timeout},
      {From::PlayingInterstitial, Trigger::ShowRewarded, State::PlayingInterstitial, {}},
      {From::PlayingInterstitial, Trigger::RewardedHidden, State::Idle, Error::Skipped},
      {From::WaitingRewarded, Trigger::RewardedDisplayed, State::PlayingRewarded, {}},
      {From::WaitingRewarded, Trigger::RewardedDisplayFailed, State::Idle, Error::RewardedDisplayFailed},
      {From::WaitingRewarded, Trigger::Timeout, State::Idle, Error::Timeout},
      {From::WaitingRewarded, Trigger::ShowInterstitial, State::WaitingRewarded, {}},
      {From::WaitingRewarded, Trigger::InterstitialDisplayed, State::PlayingInterstitial, {}},
      {From::PlayingRewarded, Trigger::RewardedReceivedReward, State::PlayingRewarded, {}},
      {From::PlayingRewarded, Trigger::RewardedHidden, State::Idle, Error::Skipped},
      {From::PlayingRewarded, Trigger::RewardedDisplayFailed, State::Idle, Error::RewardedDisplayFailed},
      {From::PlayingRewarded, Trigger::Timeout, State::Idle, Error::Timeout},
      {From::PlayingRewarded, Trigger::InterstitialHidden, State::Idle, Error::Skipped},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE("row " + std::to_string(i));
    // The service object is shared by the rows, but the manager's state, stored callbacks and
    // timeout count must start afresh.
    ad = std::make_unique<Tavrel::AdManager>([this](const std::string& t) { errorEvents.push_back(t); }, sdk,
                                             attribution);
    begins = 0;
    ends.clear();
    Reach(row.from);
    // Getting to the state must not end anything; otherwise a callback found below could not be
    // credited to the trigger.
    ASSERT_TRUE(ends.empty());
    Fire(row.trigger);
    EXPECT_EQ(ad->State(), row.to);
    if (row.end) {
      ASSERT_EQ(ends.size(), 1u);
      EXPECT_EQ(ends[0], *row.end);
    } else {
      EXPECT_TRUE(ends.empty());
    }
    // Waiting for the display already counts as playing, so a game that checks this is held from
    // the request on, not just from the first picture.
    EXPECT_EQ(ad->playing(), row.to != State::Idle);
    // Back in Idle the stored callbacks are gone: later events call nothing.
    if (row.to == State::Idle) {
      const size_t endCount = ends.size();
      // Plays a complete display and hide with no request behind it. A callback left over from the
      // finished advertisement would run here a second time.
      sdk->Emit(Format::Interstitial, Event::Displayed);
      sdk->Emit(Format::Interstitial, Event::Hidden);
      EXPECT_EQ(ends.size(), endCount);
    }
  }
}

// Follows one advertisement from request to next load: the request alone calls nothing, Displayed
// calls begin, Hidden calls end and asks for a new load.
TEST_F(AdManagerStateTest, InterstitialCycleCallsBeginOnceThenEndAndLoadsTheNext) {
  StartIdle();
  sdk->SetReady(Format::Interstitial, true);
  EXPECT_TRUE(ad->InterstitialReady());
  ASSERT_EQ(ad->ShowInterstitial(Begin(), End()), Error::None);
  EXPECT_EQ(sdk->Count("ShowAd Interstitial inter-unit"), 1);
  // The service still says ready; the answer is false because the manager has left Idle.
  EXPECT_FALSE(ad->InterstitialReady());
  EXPECT_EQ(begins, 0);
  sdk->Emit(Format::Interstitial, Event::Displayed);
  EXPECT_EQ(begins, 1);
  sdk->Emit(Format::Interstitial, Event::Displayed);  // a second display report
  EXPECT_EQ(begins, 1);
  EXPECT_TRUE(ends.empty());
  sdk->Emit(Format::Interstitial, Event::Hidden);
  EXPECT_EQ(ends, std::vector<Error>{Error::None});
  // One load from the start and one asked when the advertisement was hidden.
  EXPECT_EQ(sdk->Count("LoadAd Interstitial"), 2);
  EXPECT_EQ(ad->State(), State::Idle);
}

// A refused request reports its error in four places that must agree: the return value, its own
// end callback, LastError and the log. The state stays as it was and begin is not called.
TEST_F(AdManagerStateTest, RefusedShowRequests) {
  struct Row {
    const char* name;
    int stateSetup;  // 0 not initialised, 1 initialising, 2 idle with nothing loaded
    bool rewarded;
    Error error;
    const char* logged;
  };
  // A show request does not tell a missing Initialize from a missing Start; both give the same
  // error. NotLoaded appears only once the manager is Idle.
  const Row rows[] = {
      {"interstitial before init", 0, false, Error::NotInitiailized, "AdManager.ShowInterstitial: NotInitiailized"},
      {"rewarded before init", 0, true, Error::NotInitiailized, "AdManager.ShowRewarded: NotInitiailized"},
      {"interstitial before start", 1, false, Error::NotInitiailized, "AdManager.ShowInterstitial: NotInitiailized"},
      {"rewarded before start", 1, true, Error::NotInitiailized, "AdManager.ShowRewarded: NotInitiailized"},
      {"interstitial not loaded", 2, false, Error::NotLoaded, "AdManager.ShowInterstitial: NotLoaded"},
      {"rewarded not loaded", 2, true, Error::NotLoaded, "AdManager.ShowRewarded: NotLoaded"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ad = std::make_unique<Tavrel::AdManager>(nullptr, sdk, attribution);
    log.Clear();
    // The steps build on each other: setup 1 stops after Initialize, while setup 2 also finishes
    // the service and starts.
    if (row.stateSetup >= 1) Initialize();
    if (row.stateSetup >= 2) {
      sdk->FinishInitialization(Sdk::ConsentDialogState::DoesNotApply);
      ad->Start(0);
    }
    const State before = ad->State();
    std::vector<Error> seen;
    // Becomes true only after the request has returned, so a callback that sees true was run too
    // late.
    bool returned = false;
    const Error result = row.rewarded
                             ? ad->ShowRewarded(Begin(),
                                                [&](Error e) {
                                                  EXPECT_FALSE(returned)
                                                      << "the end callback must run before the request returns";
                                                  seen.push_back(e);
                                                })
                             : ad->ShowInterstitial(Begin(), [&](Error e) {
                                 EXPECT_FALSE(returned);
                                 seen.push_back(e);
                               });
    returned = true;
    EXPECT_EQ(result, row.error);
    // Comparing the whole list also proves that the callback ran exactly once.
    EXPECT_EQ(seen, std::vector<Error>{row.error});
    EXPECT_EQ(ad->LastError(), row.error);
    EXPECT_EQ(ad->State(), before);
    EXPECT_TRUE(log.Contains(row.logged));
    // The counter is not reset between rows, so zero here covers the earlier rows as well.
    EXPECT_EQ(begins, 0);
  }
}

// The second request must be refused through its own callback without replacing the callbacks
// stored for the advertisement that is playing.
TEST_F(AdManagerStateTest, RewardedWhileAnInterstitialPlaysIsRefusedAndTheInterstitialStillEnds) {
  StartIdle();
  sdk->SetReady(Format::Interstitial, true);
  sdk->SetReady(Format::Rewarded, true);
  ad->ShowInterstitial(Begin(), End());
  sdk->Emit(Format::Interstitial, Event::Displayed);

  std::vector<Error> refused;
  EXPECT_EQ(ad->ShowRewarded(nullptr, [&](Error e) { refused.push_back(e); }), Error::AlreadyPlaying);
  EXPECT_EQ(refused, std::vector<Error>{Error::AlreadyPlaying});
  EXPECT_TRUE(log.Contains("AdManager: ShowRewarded busy. state=PlayingInterstitial"));
  EXPECT_TRUE(ErrorEventContains("AdManager: ShowRewarded busy. state=PlayingInterstitial"));
  EXPECT_TRUE(log.Contains("AdManager.ShowRewarded: AlreadyPlaying"));
  // The refusal happens inside the manager; the service is not asked to show anything.
  EXPECT_EQ(sdk->Count("ShowAd Rewarded"), 0);

  // The interstitial's own callbacks are still in place: its end arrives as None, and begin was
  // called once in all.
  sdk->Emit(Format::Interstitial, Event::Hidden);
  EXPECT_EQ(begins, 1);
  EXPECT_EQ(ends, std::vector<Error>{Error::None});
}

// The result depends on whether ReceivedReward arrived before Hidden. A game should hand out its
// reward on None and not on Skipped.
TEST_F(AdManagerStateTest, RewardedEndsSkippedWithoutTheRewardAndNoneWithIt) {
  for (const bool rewarded : {false, true}) {
    SCOPED_TRACE(rewarded ? "reward received" : "closed early");
    ad = std::make_unique<Tavrel::AdManager>(nullptr, sdk, attribution);
    ends.clear();
    // The recording service is shared by both rounds, and the load count below is an absolute
    // number.
    sdk->calls.clear();
    StartIdle();
    sdk->SetReady(Format::Rewarded, true);
    ad->ShowRewarded(Begin(), End());
    sdk->Emit(Format::Rewarded, Event::Displayed);
    if (rewarded) sdk->Emit(Format::Rewarded, Event::ReceivedReward);
    sdk->Emit(Format::Rewarded, Event::Hidden);
    EXPECT_EQ(ends, std::vector<Error>{rewarded ? Error::None : Error::Skipped});
    // A skip in the expected state is a result, not an error.
    EXPECT_EQ(ad->LastError(), Error::None);
    // One load from the start and one after the advertisement was hidden, whether or not the
    // reward was earned.
    EXPECT_EQ(sdk->Count("LoadAd Rewarded"), 2);
  }
}

// The received reward must be forgotten between views; if it stayed set, the second view, closed
// early, would end as None and pay out again.
TEST_F(AdManagerStateTest, AnEarlierRewardDoesNotCarryOverToTheNextView) {
  StartIdle();
  sdk->SetReady(Format::Rewarded, true);
  ad->ShowRewarded(Begin(), End());
  sdk->Emit(Format::Rewarded, Event::Displayed);
  sdk->Emit(Format::Rewarded, Event::ReceivedReward);
  sdk->Emit(Format::Rewarded, Event::Hidden);
  ad->ShowRewarded(Begin(), End());
  sdk->Emit(Format::Rewarded, Event::Displayed);
  sdk->Emit(Format::Rewarded, Event::Hidden);
  EXPECT_EQ(ends, (std::vector<Error>{Error::None, Error::Skipped}));
}

TEST_F(AdManagerStateTest, EndCallbackMayStartTheNextAdvertisement) {
  StartIdle();
  sdk->SetReady(Format::Interstitial, true);
  int secondEnds = 0;
  // The second request is made from inside the first one's end callback. This works only if the
  // manager is back in Idle and has let go of the stored callbacks before it calls them; otherwise
  // the request would be refused, or its new callbacks would be cleared along with the old ones.
  ad->ShowInterstitial(Begin(), [&](Error) { ad->ShowInterstitial(Begin(), [&](Error) { ++secondEnds; }); });
  sdk->Emit(Format::Interstitial, Event::Displayed);
  sdk->Emit(Format::Interstitial, Event::Hidden);
  // The nested request was accepted and its state was not overwritten when the first advertisement
  // finished.
  ASSERT_EQ(ad->State(), State::WaitingInterstitial);
  sdk->Emit(Format::Interstitial, Event::Displayed);
  sdk->Emit(Format::Interstitial, Event::Hidden);
  EXPECT_EQ(secondEnds, 1);
  // Begin ran once for each of the two advertisements.
  EXPECT_EQ(begins, 2);
}

// An event that does not fit the state is still acted on, but it is also reported through the
// error event and the log, together with the state it arrived in.
TEST_F(AdManagerStateTest, WrongStateEventsAreReported) {
  struct Row {
    From from;
    Trigger trigger;
    // The exact reports in order; an empty list means that the event was expected.
    std::vector<std::string> reports;
    // Empty means that LastError must keep the value it had before the trigger.
    std::optional<Error> lastError;
  };
  // Reports name the state before the transition, so a Hidden that leads to Idle still reads
  // state=WaitingInterstitial. A display failure is expected only while waiting; while playing it
  // gives two reports, the plain one and then the one with the state. An unexpected Hidden sets
  // LastError to Skipped, whereas a rewarded advertisement closed early in its playing state
  // leaves LastError alone.
  const std::vector<Row> rows = {
      {From::Idle, Trigger::InterstitialDisplayed, {"AdManager: OnInterstitialDisplayed state=Idle"}, {}},
      {From::WaitingRewarded,
       Trigger::InterstitialDisplayed,
       {"AdManager: OnInterstitialDisplayed state=WaitingRewarded"},
       {}},
      {From::WaitingInterstitial,
       Trigger::InterstitialHidden,
       {"AdManager: OnInterstitialHidden state=WaitingInterstitial"},
       Error::Skipped},
      {From::PlayingInterstitial,
       Trigger::InterstitialDisplayFailed,
       {"AdManager: OnInterstitialFailedToDisplay",
        "AdManager: OnInterstitialFailedToDisplay state=PlayingInterstitial"},
       Error::InterstitialDisplayFailed},
      {From::Idle, Trigger::RewardedDisplayed, {"AdManager: OnRewardedDisplayed state=Idle"}, {}},
      {From::WaitingRewarded,
       Trigger::RewardedReceivedReward,
       {"AdManager: OnRewardedReceivedReward state=WaitingRewarded"},
       {}},
      {From::PlayingInterstitial,
       Trigger::RewardedHidden,
       {"AdManager: OnRewardedHidden state=PlayingInterstitial"},
       Error::Skipped},
      {From::PlayingRewarded,
       Trigger::RewardedDisplayFailed,
       {"AdManager: OnRewardedFailedToDisplay", "AdManager: OnRewardedFailedToDisplay state=PlayingRewarded"},
       Error::RewardedDisplayFailed},
      {From::Idle, Trigger::Timeout, {"AdManager: OnTimeout state=Idle"}, {}},
      // In the expected state a display failure still reports itself, without a state.
      {From::WaitingInterstitial,
       Trigger::InterstitialDisplayFailed,
       {"AdManager: OnInterstitialFailedToDisplay"},
       Error::InterstitialDisplayFailed},
      {From::WaitingRewarded,
       Trigger::RewardedDisplayFailed,
       {"AdManager: OnRewardedFailedToDisplay"},
       Error::RewardedDisplayFailed},
      // Expected states report nothing.
      {From::WaitingInterstitial, Trigger::InterstitialDisplayed, {}, {}},
      {From::PlayingInterstitial, Trigger::InterstitialHidden, {}, {}},
      {From::WaitingRewarded, Trigger::RewardedDisplayed, {}, {}},
      {From::PlayingRewarded, Trigger::RewardedReceivedReward, {}, {}},
      {From::PlayingRewarded, Trigger::RewardedHidden, {}, {}},
  };
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE("row " + std::to_string(i));
    ad = std::make_unique<Tavrel::AdManager>([this](const std::string& t) { errorEvents.push_back(t); }, sdk,
                                             attribution);
    Reach(row.from);
    // Taken after Reach, so that the comparison concerns the trigger alone.
    const Error before = ad->LastError();
    // Reports and log lines made on the way to the state are dropped, which allows the exact
    // comparisons below.
    errorEvents.clear();
    log.Clear();
    Fire(row.trigger);
    EXPECT_EQ(errorEvents, row.reports);
    for (const std::string& r : row.reports) EXPECT_TRUE(log.Contains(r)) << r;
    // Each report must be logged as exactly one error, and an expected event must log none.
    EXPECT_EQ(log.Count(Engine::LogType::Error), static_cast<int>(row.reports.size()));
    EXPECT_EQ(ad->LastError(), row.lastError.value_or(before));
  }
}

// A timeout ends the request with its own error, returns to Idle and loads again. Service events
// for the abandoned advertisement may still come in afterwards; they are reported with the number
// of timeouts so far, which tells them from plain wrong-state events.
TEST_F(AdManagerStateTest, TimeoutAbandonsTheAdvertisementAndMarksLaterReports) {
  StartIdle();
  sdk->SetReady(Format::Rewarded, true);
  ad->ShowRewarded(Begin(), End());
  const int loadsBefore = sdk->Count("LoadAd Rewarded");
  ad->OnTimeout();
  EXPECT_TRUE(ErrorEventContains("AdManager: OnTimeout state=WaitingRewarded"));
  EXPECT_FALSE(ErrorEventContains("timeout="));  // counted after its own report
  EXPECT_EQ(ends, std::vector<Error>{Error::Timeout});
  EXPECT_EQ(ad->State(), State::Idle);
  // The abandoned format is loaded anew, just as after a normal end.
  EXPECT_EQ(sdk->Count("LoadAd Rewarded"), loadsBefore + 1);

  // The late events of the abandoned advertisement call nothing.
  sdk->Emit(Format::Rewarded, Event::Hidden);
  EXPECT_EQ(ends.size(), 1u);
  EXPECT_EQ(errorEvents.back(), "AdManager: OnRewardedHidden state=Idle timeout=1");
  ad->OnTimeout();
  // A timeout in Idle calls no callback but is counted too. Its own report still shows 1, because
  // the count goes up afterwards, and the next event shows 2.
  EXPECT_EQ(errorEvents.back(), "AdManager: OnTimeout state=Idle timeout=1");
  sdk->Emit(Format::Rewarded, Event::Hidden);
  EXPECT_EQ(errorEvents.back(), "AdManager: OnRewardedHidden state=Idle timeout=2");
}

TEST_F(AdManagerStateTest, BannerStartsAndHidesOnceEach) {
  // The log line speaks of ShowBanner although the call is StartBanner; anything that searches the
  // log has to use that name.
  EXPECT_EQ(ad->StartBanner(), Error::NotInitiailized);
  EXPECT_TRUE(log.Contains("AdManager.ShowBanner: NotInitiailized"));
  EXPECT_EQ(ad->HideBanner(), Error::NotInitiailized);
  EXPECT_TRUE(log.Contains("AdManager.HideBanner: NotInitiailized"));
  EXPECT_EQ(ad->ShowMediationDebugger(), Error::NotInitiailized);
  EXPECT_TRUE(log.Contains("AdManager.ShowMediationDebugger: NotInitiailized"));
  EXPECT_EQ(ad->LastError(), Error::NotInitiailized);

  StartIdle();
  EXPECT_EQ(ad->StartBanner(), Error::None);
  // Repeating the call while the banner is showing succeeds without reaching the service, as the
  // counts of 1 below show. HideBanner behaves in the same way.
  EXPECT_EQ(ad->StartBanner(), Error::None);
  EXPECT_EQ(sdk->Count("CreateBanner banner-unit BottomCenter"), 1);
  EXPECT_EQ(sdk->Count("SetBannerBackgroundColor banner-unit 1 1 1 1"), 1);
  EXPECT_EQ(sdk->Count("ShowBanner banner-unit"), 1);
  EXPECT_EQ(ad->HideBanner(), Error::None);
  EXPECT_EQ(ad->HideBanner(), Error::None);
  EXPECT_EQ(sdk->Count("HideBanner banner-unit"), 1);

  // The banner works during an advertisement too.
  sdk->SetReady(Format::Interstitial, true);
  ad->ShowInterstitial(nullptr, nullptr);
  EXPECT_EQ(ad->StartBanner(), Error::None);
  // The second showing after the hide, made while an interstitial is waiting: the banner does not
  // depend on the advertisement state.
  EXPECT_EQ(sdk->Count("ShowBanner banner-unit"), 2);
  EXPECT_EQ(ad->ShowMediationDebugger(), Error::None);
  EXPECT_EQ(sdk->Count("ShowMediationDebugger"), 1);
}

TEST_F(AdManagerStateTest, RevenueReachesTheReceiverByKindAndOnlyAboveZero) {
  StartIdle();
  sdk->SetReady(Format::Interstitial, true);
  ad->ShowInterstitial(nullptr, nullptr);  // the interstitial handlers exist once started
  std::vector<std::pair<Tavrel::AdManager::AdType, double>> paid;
  // Set after the start, so the receiver need not be known when the manager is initialised.
  ad->SetRevenuePaidCallback([&](Tavrel::AdManager::AdType t, double v) { paid.emplace_back(t, v); });
  ad->StartBanner();
  // Each format gets its own amount, so a mixed-up kind would show. The amounts are exact binary
  // fractions, which lets the doubles be compared for equality.
  sdk->Emit(Format::Interstitial, Event::RevenuePaid, 0.25);
  sdk->Emit(Format::Rewarded, Event::RevenuePaid, 0.5);
  sdk->Emit(Format::Banner, Event::RevenuePaid, 0.125);
  // Zero and negative amounts are filtered out, so the list below holds three entries for five
  // events. The rewarded amount arrives although an interstitial is waiting, so revenue does not
  // depend on the state.
  sdk->Emit(Format::Interstitial, Event::RevenuePaid, 0);
  sdk->Emit(Format::Rewarded, Event::RevenuePaid, -1);
  using T = Tavrel::AdManager::AdType;
  EXPECT_EQ(paid, (std::vector<std::pair<T, double>>{{T::Interstitial, 0.25}, {T::Rewarded, 0.5}, {T::Banner, 0.125}}));
}

}  // namespace
