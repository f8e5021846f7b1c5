// Loading: retry delays after failures, offline loads, the load-failure reports and the cached
// rewarded readiness.
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/support/AdFixture.h"

namespace {

using Error = Tavrel::AdManager::ErrorType;
using Format = Sdk::AdFormat;
using Event = Sdk::AdEventType;

// Joins the googletest fixture to the shared ad fixture, whose manager, recording service and
// world the cases use directly.
class AdManagerLoadTest : public ::testing::Test, protected Test::AdFixture {
 protected:
  /// Seconds of frames until the service is asked to load `format` again (or -1 within `limit`).
  double SecondsUntilNextLoad(Format format, double limit = 20) {
    // Leaves out the ad unit, because Count accepts the beginning of a recorded call.
    const std::string call = std::string("LoadAd ") + Sdk::AdFormatName(format);
    // Earlier loads stay in the record, so a new one is recognised by the count rising above this
    // value.
    const int before = sdk->Count(call);
    // Real time, not scaled time: with a time scale of 0 a scaled clock would stand still and the
    // loop below would not reach its limit.
    const float start = Engine::Time::RealtimeSinceStartup();
    while (Engine::Time::RealtimeSinceStartup() - start < limit) {
      world.Step();
      // Checked after each whole frame, so the result can exceed the true delay by up to a frame.
      if (sdk->Count(call) > before) return Engine::Time::RealtimeSinceStartup() - start;
    }
    return -1;
  }
};

// The number of steps caps the doubling: with 3 steps the delays run 2, 4, 8 and then stay at 8,
// and with 1 step they stay at 2. With 0 or a negative number the delay is a fixed 3 seconds.
TEST_F(AdManagerLoadTest, RetryDelays) {
  struct Row {
    int steps;
    std::vector<double> delays;
  };
  const Row rows[] = {
      {0, {3, 3, 3}},
      {-1, {3, 3}},
      {3, {2, 4, 8, 8, 8}},
      {1, {2, 2, 2}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("steps " + std::to_string(row.steps));
    for (const Format format : {Format::Interstitial, Format::Rewarded}) {
      SCOPED_TRACE(Sdk::AdFormatName(format));
      // A new manager for each row and format, so the backoff reached by one does not lengthen the
      // delays of the next.
      ad = std::make_unique<Tavrel::AdManager>(nullptr, sdk, attribution);
      StartIdle(row.steps);
      for (const double expected : row.delays) {
        // Each pass fails the load that the previous pass waited for, which moves the backoff on
        // by one step.
        sdk->Emit(format, Event::LoadFailed);
        EXPECT_EQ(ad->LastError(),
                  format == Format::Interstitial ? Error::InterstitialLoadFailed : Error::RewardedLoadFailed);
        // One frame of slack: the delay counts down in whole frames.
        EXPECT_NEAR(SecondsUntilNextLoad(format), expected, 1.0 / 60 + 1e-3);
      }
      // A load in flight waits for its outcome: nothing more is asked meanwhile.
      EXPECT_LT(SecondsUntilNextLoad(format, 10), 0);
    }
  }
}

TEST_F(AdManagerLoadTest, TheDelayIsCountedInRealTime) {
  StartIdle();
  // Freezes scaled time, as a paused game does; the retry must still come after 3 real seconds.
  Engine::Time::SetTimeScale(0);
  sdk->Emit(Format::Interstitial, Event::LoadFailed);
  EXPECT_NEAR(SecondsUntilNextLoad(Format::Interstitial), 3, 1.0 / 60 + 1e-3);
  // The time scale is global and would otherwise stay at 0 for whatever runs next.
  Engine::Time::SetTimeScale(1);
}

TEST_F(AdManagerLoadTest, ASuccessfulShowRestartsThatKindsBackoff) {
  StartIdle(3);
  sdk->Emit(Format::Interstitial, Event::LoadFailed);
  sdk->Emit(Format::Interstitial, Event::LoadFailed);
  // No frame has passed since the second failure, so the timer still holds its full value: 2
  // seconds after the first failure, 4 after the second.
  EXPECT_NEAR(ad->InterstitialDelayedLoadTimer(), 4, 1e-4);
  sdk->SetReady(Format::Interstitial, true);
  ad->ShowInterstitial(nullptr, nullptr);
  sdk->Emit(Format::Interstitial, Event::Displayed);
  sdk->Emit(Format::Interstitial, Event::Hidden);
  // Without the reset this third failure would give 8 seconds; after a completed show it starts
  // again at 2.
  sdk->Emit(Format::Interstitial, Event::LoadFailed);
  EXPECT_NEAR(ad->InterstitialDelayedLoadTimer(), 2, 1e-4);
}

TEST_F(AdManagerLoadTest, OfflineLoadsFailWithoutAskingAndRetryEveryThreeSeconds) {
  StartIdle();
  ::Test::SetOnline(false);
  sdk->calls.clear();
  // Fails the load that was in flight since the start, which sets the 3 second timer going.
  sdk->Emit(Format::Interstitial, Event::LoadFailed);
  world.StepSeconds(3.1);
  EXPECT_EQ(sdk->Count("LoadAd"), 0);
  EXPECT_EQ(ad->LastError(), Error::InterstitialLoadFailed);
  // The timer ran out after 3 seconds, the retry failed at once for lack of a connection, and the
  // timer was set to 3 again. Of the 3.1 seconds stepped, 0.1 has already come off it.
  EXPECT_NEAR(ad->InterstitialDelayedLoadTimer(), 3 - 0.1, 0.02);
  world.StepSeconds(6);
  EXPECT_EQ(sdk->Count("LoadAd"), 0);

  // Offline, a refused show request reports no load failure, and reports say so.
  errorEvents.clear();
  EXPECT_EQ(ad->ShowInterstitial(nullptr, nullptr), Error::NotLoaded);
  EXPECT_TRUE(errorEvents.empty());
  ad->OnTimeout();
  EXPECT_EQ(errorEvents.back(), "AdManager: OnTimeout state=Idle disconnected");

  ::Test::SetOnline(true);
  // The retry timer kept running while offline, so one more period is enough to reach a real load.
  // Only one is asked, since it then stays in flight.
  world.StepSeconds(3.1);
  EXPECT_EQ(sdk->Count("LoadAd Interstitial"), 1);
}

// Failures of both kinds are added up and rounded up to a power of ten. A refused request reports
// only when that bucket is larger than the last one reported, whichever kind is asked for.
TEST_F(AdManagerLoadTest, LoadFailureReportsOnALogarithmicScale) {
  StartIdle();
  // (interstitial failures to add, rewarded failures to add, report expected of the request)
  struct Step {
    int interstitialFailures;
    int rewardedFailures;
    bool rewardedRequest;
    const char* report;  // nullptr: none
  };
  // The running totals are 0, 0, 1, 1, 2, 10, 11, 100 and 101, which give the buckets 0, 0, 1, 1,
  // 10, 10, 100, 100 and 1000. A row expects a report exactly where the bucket grows.
  const Step steps[] = {
      {0, 0, false, "AdManager: ShowInterstitial notLoaded failCount < 0"},
      {0, 0, false, nullptr},
      {1, 0, true, "AdManager: ShowRewarded notLoaded failCount < 1"},
      {0, 0, false, nullptr},
      {0, 1, false, "AdManager: ShowInterstitial notLoaded failCount < 10"},
      {4, 4, true, nullptr},  // 10 in all: still the bucket of 10
      {0, 1, false, "AdManager: ShowInterstitial notLoaded failCount < 100"},
      {50, 39, true, nullptr},  // 100
      {1, 0, true, "AdManager: ShowRewarded notLoaded failCount < 1000"},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    const Step& s = steps[i];
    for (int n = 0; n < s.interstitialFailures; ++n) sdk->Emit(Format::Interstitial, Event::LoadFailed);
    for (int n = 0; n < s.rewardedFailures; ++n) sdk->Emit(Format::Rewarded, Event::LoadFailed);
    // Cleared after the failures, so that only what the request itself reports is compared.
    errorEvents.clear();
    const Error e = s.rewardedRequest ? ad->ShowRewarded(nullptr, nullptr) : ad->ShowInterstitial(nullptr, nullptr);
    EXPECT_EQ(e, Error::NotLoaded);
    if (s.report)
      EXPECT_EQ(errorEvents, std::vector<std::string>{s.report});
    else
      EXPECT_TRUE(errorEvents.empty());
  }
}

TEST_F(AdManagerLoadTest, ASuccessfulShowResetsItsCounterButNotTheLastBucket) {
  StartIdle();
  // Five failures fall in the bucket of 10, which the refused request below reports and the
  // manager remembers.
  for (int n = 0; n < 5; ++n) sdk->Emit(Format::Interstitial, Event::LoadFailed);
  ad->ShowInterstitial(nullptr, nullptr);
  EXPECT_TRUE(ErrorEventContains("failCount < 10"));
  sdk->SetReady(Format::Interstitial, true);
  ad->ShowInterstitial(nullptr, nullptr);
  sdk->Emit(Format::Interstitial, Event::Displayed);
  sdk->Emit(Format::Interstitial, Event::Hidden);
  // Makes the service empty again, so that the last request is refused and could report.
  sdk->SetReady(Format::Interstitial, false);
  // 1 failure after the reset: bucket 1, below the 10 already reported.
  sdk->Emit(Format::Interstitial, Event::LoadFailed);
  errorEvents.clear();
  ad->ShowInterstitial(nullptr, nullptr);
  EXPECT_TRUE(errorEvents.empty());
}

TEST_F(AdManagerLoadTest, CeilToLog10) {
  // The result is the smallest power of ten that is not below the input, and 0 for zero or
  // negative input. Thus 10 stays 10 while 11 becomes 100. Above 1000000000 no further power of
  // ten fits in a 32-bit int, so the largest int answers for itself instead of overflowing.
  const std::pair<int, int> cases[] = {{-5, 0},
                                       {0, 0},
                                       {1, 1},
                                       {2, 10},
                                       {10, 10},
                                       {11, 100},
                                       {100, 100},
                                       {101, 1000},
                                       {999999999, 1000000000},
                                       {std::numeric_limits<int>::max(), std::numeric_limits<int>::max()}};
  for (const auto& [x, bucket] : cases) EXPECT_EQ(Tavrel::AdManager::CeilToLog10(x), bucket) << x;
}

TEST_F(AdManagerLoadTest, RewardedReadinessIsAskedAtMostOnceASecond) {
  StartIdle();
  sdk->SetReady(Format::Rewarded, true);
  const int before = sdk->readyQueries[1];
  // No frame passes between these calls, so the first asks the service and the other 99 must use
  // its cached answer.
  for (int i = 0; i < 100; ++i) EXPECT_TRUE(ad->RewardedReady());
  EXPECT_EQ(sdk->readyQueries[1], before + 1);

  sdk->SetReady(Format::Rewarded, false);
  world.StepSeconds(0.5);
  EXPECT_TRUE(ad->RewardedReady());  // still the cached answer
  EXPECT_EQ(sdk->readyQueries[1], before + 1);
  // Brings the age of the cached answer to 1.05 seconds, just over the limit, so the service is
  // asked again.
  world.StepSeconds(0.55);
  EXPECT_FALSE(ad->RewardedReady());
  EXPECT_EQ(sdk->readyQueries[1], before + 2);

  // Outside Idle the answer is false without asking.
  sdk->SetReady(Format::Interstitial, true);
  ad->ShowInterstitial(nullptr, nullptr);
  // Lets the cached answer expire, so that an unchanged query count can only come from the state
  // check.
  world.StepSeconds(1.1);
  EXPECT_FALSE(ad->RewardedReady());
  EXPECT_EQ(sdk->readyQueries[1], before + 2);
}

}  // namespace
