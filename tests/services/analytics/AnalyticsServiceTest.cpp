/*
 * Checks which events, parameters and user properties the analytics service hands to the platform,
 * by calling it over a real Firebase wrapper and reading back what a fake platform recorded. The
 * fixture first brings the wrapper to a started state and empties the record, so that a test sees
 * its own events. Most tests then make one call per table row and compare the newest event, and in
 * some cases the captured log, with the row. The rest pin down the numeric edges, the length limit
 * on texts and the naming of test group properties.
 */
#include <cmath>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "sdk/analytics/FakeAnalyticsPlatform.h"
#include "services/analytics/AnalyticsService.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace {

using Game::AnalyticsService;
using Sdk::AnalyticsParameter;
using Sdk::FakeAnalyticsPlatform;
using Params = std::vector<AnalyticsParameter>;

// An analytics service over a wrapper whose start has completed and whose user properties are
// set, so that every event reaches the fake at once.
class AnalyticsServiceTest : public ::testing::Test {
 protected:
  // The record is cleared last, so nothing sent while the wrapper starts or takes its user
  // properties can be mistaken for an event of the test.
  void SetUp() override {
    firebase->SetLocaleSource([] { return Tavrel::FirebaseWrapper::Locale{"JP", "JPN", "Japan", "Japanese"}; });
    firebase->Initialize(true);
    fake->fetchStatus = Sdk::LastFetchStatus::Failure;
    fake->ReleaseAll();
    firebase->SetUserProperty({});
    fake->sent.clear();
  }
  // Needs at least one recorded event, since back() on an empty container is undefined.
  const FakeAnalyticsPlatform::Sent& Last() { return fake->sent.back(); }

  ::Test::TestWorld world;
  // The order of these members matters: initialisers run in declaration order, so the fake must
  // exist before the wrapper that takes it, and the wrapper before the service.
  std::shared_ptr<FakeAnalyticsPlatform> fake = std::make_shared<FakeAnalyticsPlatform>();
  std::shared_ptr<Tavrel::FirebaseWrapper> firebase =
      std::make_shared<Tavrel::FirebaseWrapper>(fake, nullptr, "unused");
  AnalyticsService service{firebase};
};

TEST_F(AnalyticsServiceTest, EachCallSendsItsEventWithItsParameters) {
  struct Case {
    const char* call;
    std::function<void(AnalyticsService&)> run;
    std::string event;
    Params parameters;
    // Text the log must contain, or null when the call must log nothing at all.
    const char* debugLog;
  };
  // Conversions differ by field: a time of 12.3456 is sent in thousandths as 12345, the fraction
  // of 12345.6 dropped, while 59.5 frames a second is rounded to 60. The log line keeps the
  // unconverted values.
  const Case cases[] = {
      {"level start",
       [](AnalyticsService& s) { s.SendLevelStartEvent(3); },
       "level_start",
       {{"index", std::int64_t{3}}},
       "Firebase LevelStart index:3"},
      {"level failed",
       [](AnalyticsService& s) { s.SendLevelFailedEvent(2); },
       "level_failed",
       {{"index", std::int64_t{2}}},
       "Firebase LevelFailed  index:2"},
      {"level complete",
       [](AnalyticsService& s) { s.SendLevelCompleteData(4, 12.3456f, 59.5f); },
       "level_end",
       {{"index", std::int64_t{4}}, {"complete_time", std::int64_t{12345}}, {"avg_fps", std::int64_t{60}}},
       "Firebase LevelEnd index:4 time:12.3456 fps:59.5"},
      {"gun bought",
       [](AnalyticsService& s) { s.PurchaseGun(2); },
       "purchase_gun",
       {{"gun_id", std::int64_t{2}}},
       nullptr},
      {"ad shown",
       [](AnalyticsService& s) { s.OnAdShow("interstitial"); },
       "ad_start",
       {{"placement", std::string("interstitial")}},
       nullptr},
      {"ad completed",
       [](AnalyticsService& s) { s.OnAdComplete("rewarded"); },
       "ad_complete",
       {{"placement", std::string("rewarded")}},
       nullptr},
      {"ad revenue",
       [](AnalyticsService& s) { s.OnAdRevenue("banner", 0.0000125); },
       "tr_ad_revenue",
       {{"placement", std::string("banner")}, {"value", std::int64_t{12}}},
       nullptr},
      {"error",
       [](AnalyticsService& s) { s.OnError("no fill"); },
       "tr_error",
       {{"arg", std::string("no fill")}},
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    ::Test::LogCapture log;
    c.run(service);
    // A fatal check, because Last() below may not run on an empty record.
    ASSERT_FALSE(fake->sent.empty());
    EXPECT_EQ(Last().name, c.event);
    EXPECT_EQ(Last().parameters, c.parameters);
    if (c.debugLog)
      EXPECT_TRUE(log.Contains(c.debugLog));
    else
      EXPECT_TRUE(log.Entries().empty());
  }
}

TEST_F(AnalyticsServiceTest, RevenueBecomesMicrosRoundedHalfToEvenAndSaturated) {
  struct Case {
    double revenue;
    int micros;
  };
  // Amounts are multiplied by a million before rounding: 0.0123456 becomes 12345.6 and so 12346,
  // and -0.0000025 becomes -2.5 and so -2, the even side again. 1e9 would give 1e15, beyond an
  // int, so it stops at the limit, and NaN counts as 0.
  const Case cases[] = {
      {0.0000125, 12},  // 12.5: the even neighbour
      {0.0000135, 14},  // 13.5
      {0.0123456, 12346},
      {-0.0000025, -2},
      {1e9, std::numeric_limits<int>::max()},
      {-1e9, std::numeric_limits<int>::min()},
      {std::nan(""), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(AnalyticsService::RevenueToMicros(c.revenue), c.micros) << c.revenue;
}

TEST_F(AnalyticsServiceTest, LevelNumbersThatDoNotFitSaturate) {
  // 1e10 in thousandths is 1e13, and the frame rate is infinite; both must stop at the largest
  // int, although the parameters carry 64-bit values.
  service.SendLevelCompleteData(0, 1e10f, std::numeric_limits<float>::infinity());
  // Parameters are read by position: 0 is the index, 1 the time and 2 the frame rate. The expected
  // number is wrapped in the parameter's own value type so that the stored type is compared too.
  EXPECT_EQ(Last().parameters[1].value,
            (decltype(AnalyticsParameter::value)(std::int64_t{std::numeric_limits<int>::max()})));
  EXPECT_EQ(Last().parameters[2].value,
            (decltype(AnalyticsParameter::value)(std::int64_t{std::numeric_limits<int>::max()})));
}

TEST_F(AnalyticsServiceTest, AnExceptionSendsItsMessageAndUpToFourTraceLines) {
  struct Case {
    const char* what;
    std::string trace;
    Params parameters;
    std::string joined;
  };
  const Case cases[] = {
      {"two lines",
       "at A\nat B",
       {{"message", std::string("boom")}, {"trace1", std::string("at A")}, {"trace2", std::string("at B")}},
       "at A\n-------\nat B"},
      {"six lines, an empty one among them",
       "1\n\n3\n4\n5\n6",
       {{"message", std::string("boom")},
        {"trace1", std::string("1")},
        {"trace2", std::string("")},
        {"trace3", std::string("3")},
        {"trace4", std::string("4")}},
       "1\n-------\n\n-------\n3\n-------\n4\n-------\n5\n-------\n6"},
      {"no trace", "", {{"message", std::string("boom")}, {"trace1", std::string("")}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ::Test::LogCapture log;
    service.OnException("boom", c.trace);
    EXPECT_EQ(Last().name, "tr_exception");
    EXPECT_EQ(Last().parameters, c.parameters);
    // Exactly one entry is allowed; being fatal, the check also protects the reads of entry 0.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].type, Engine::LogType::Error) << "an error, so it is not forwarded again";
    EXPECT_EQ(log.Entries()[0].message, "Send Exception to Firebase: message: boom, traceLines: " + c.joined);
  }
}

TEST_F(AnalyticsServiceTest, LongMessagesArriveCut) {
  service.OnException(std::string(150, 'm'), std::string(120, 't'));
  // Both texts, 150 and 120 characters long, reach the platform as their first 99.
  EXPECT_EQ(Last().parameters[0].value, (decltype(AnalyticsParameter::value)(std::string(99, 'm'))));
  EXPECT_EQ(Last().parameters[1].value, (decltype(AnalyticsParameter::value)(std::string(99, 't'))));
}

TEST_F(AnalyticsServiceTest, UserInfoSetsEachTestGroupByItsIndexInOneSet) {
  // Group 3 has an empty value and must still be set, not skipped.
  service.UserInfo({{1, "a"}, {2, "b"}, {3, ""}, {4, "d"}, {5, "e"}, {6, "f"}, {7, "g"}, {8, "h"}});
  EXPECT_EQ(fake->UserProperties(), (std::vector<std::pair<std::string, std::string>>{{"test_group_1", "a"},
                                                                                      {"test_group_2", "b"},
                                                                                      {"test_group_3", ""},
                                                                                      {"test_group_4", "d"},
                                                                                      {"test_group_5", "e"},
                                                                                      {"test_group_6", "f"},
                                                                                      {"test_group_7", "g"},
                                                                                      {"test_group_8", "h"}}));
}

TEST_F(AnalyticsServiceTest, UserInfoNamesEachPropertyByTheGroupsIndexNotByItsPlace) {
  // Index 9 is given first, yet its property must be test_group_9 and come after test_group_2;
  // numbering by place would have produced test_group_1 and test_group_2. Exact equality also
  // rules out properties for indices not given.
  service.UserInfo({{9, "i"}, {2, "b"}});
  EXPECT_EQ(fake->UserProperties(),
            (std::vector<std::pair<std::string, std::string>>{{"test_group_2", "b"}, {"test_group_9", "i"}}));
}

}  // namespace
