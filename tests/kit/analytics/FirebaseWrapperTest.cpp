/*
 * Drives the analytics and remote config wrapper through its start and its use, against a fake
 * platform that holds each asynchronous completion until the test releases it. The start is a
 * chain of dependency check, fetch and activation, in which one completion launches the next step,
 * so a test can stop between steps and look at the flags. Events wait in a queue until analytics
 * is ready and a set of user properties has been given. Activated values fill a table read by
 * typed getters and are written to a cache file by a background writer, so tests that look at that
 * file flush the writer first.
 */
#include <stdlib.h>

#include <cstdlib>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "kit/analytics/FirebaseWrapper.h"
#include "sdk/analytics/FakeAnalyticsPlatform.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

using Sdk::FakeAnalyticsPlatform;
using Tavrel::FirebaseWrapper;
using Param = FirebaseWrapper::Param;
using Completion = FakeAnalyticsPlatform::Completion;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// Fixed locales passed to the wrapper as its locale source, so that the region of the machine
// running the tests does not decide whether the start is skipped.
FirebaseWrapper::Locale Japan() { return {"JP", "JPN", "Japan", "Japanese"}; }
FirebaseWrapper::Locale China() { return {"CN", "CHN", "China", "ChineseSimplified"}; }

// The wrapper's four state flags as one value, so that a test compares them together and a failure
// shows the whole state.
struct Flags {
  bool analyticsInitializing, analyticsReady, remoteConfigInitializing, remoteConfigReady;
  bool operator==(const Flags&) const = default;
};

// Lets the test framework print the flags by name when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Flags& f) {
  return out << "{analyticsInitializing " << f.analyticsInitializing << ", analyticsReady " << f.analyticsReady
             << ", remoteConfigInitializing " << f.remoteConfigInitializing << ", remoteConfigReady "
             << f.remoteConfigReady << "}";
}

class FirebaseWrapperTest : public ::testing::Test {
 protected:
  // Set before a wrapper is built, because the default cache path is derived from this folder.
  void SetUp() override { Engine::Application::SetPersistentDataPath(folder.Path()); }

  // A wrapper over the fake, in Japan unless told otherwise, writing its cache in the folder.
  FirebaseWrapper& Make(FirebaseWrapper::Locale locale = Japan()) {
    // Replaces the wrapper of an earlier call, so a reference returned before is dangling
    // afterwards. The locale source goes in before the caller can run Initialize(), whose outcome
    // depends on it.
    wrapper = std::make_unique<FirebaseWrapper>(fake, writer, folder.File("cache.json"));
    wrapper->SetLocaleSource([locale] { return locale; });
    return *wrapper;
  }
  // Runs frames until the file writer has delivered (bounded).
  void FlushWriter() {
    // Steps the world as well as sleeping: the writer works in the background, and its results are
    // delivered while frames run. The 2,000 rounds sleep at least 0.4 s in total before the wait
    // is given up.
    for (int i = 0; i < 2000 && Tavrel::FileWriter::HasPendingWork(); ++i) {
      world.Step();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // A fatal assertion leaves only this helper; the calling test is marked as failed but carries
    // on.
    ASSERT_FALSE(Tavrel::FileWriter::HasPendingWork());
  }
  static Flags FlagsOf(const FirebaseWrapper& w) {
    return {w.AnalyticsInitializing(), w.AnalyticsReady(), w.RemoteConfigInitializing(), w.RemoteConfigReady()};
  }

  ::Test::TestWorld world;
  ::Test::TempFolder folder;
  // Shared with the wrapper, so a test can still release completions and read the counters after
  // the wrapper has been destroyed.
  std::shared_ptr<FakeAnalyticsPlatform> fake = std::make_shared<FakeAnalyticsPlatform>();
  std::shared_ptr<Tavrel::FileWriter> writer = std::make_shared<Tavrel::FileWriter>();
  // Declared last and therefore destroyed first, while the fake, the writer, the folder and the
  // world still exist.
  std::unique_ptr<FirebaseWrapper> wrapper;
};

// Each situation of the start, from construction to its end, with the flags it leaves and
// whether events still get through.
TEST_F(FirebaseWrapperTest, EachSituationOfTheStartLeavesItsFlags) {
  struct Row {
    const char* situation;
    // Sets up the fake for this situation; it runs before the wrapper is made, so the start meets
    // the condition from its first step.
    std::function<void(FakeAnalyticsPlatform&)> script;
    bool inChina;
    bool initialize;
    Flags expected;
    // Compared only in rows that call Initialize(); the row without it checks that the event is
    // held in the queue instead.
    bool eventsDelivered;
  };
  // The expected flags are in the order of the Flags members. The two dependency failures differ:
  // a check that cannot start leaves remote config ready, while one that ends with a bad status
  // leaves it initializing. A failed fetch affects remote config alone, so analytics is ready and
  // events still go out.
  const Row rows[] = {
      {"after construction", [](FakeAnalyticsPlatform&) {}, false, false, {true, false, true, false}, true},
      {"in China", [](FakeAnalyticsPlatform&) {}, true, true, {false, false, false, true}, false},
      {"dependency check failed to start",
       [](FakeAnalyticsPlatform& f) { f.throwOnDependencyCheck = true; },
       false,
       true,
       {false, false, false, true},
       false},
      {"dependency check failed",
       [](FakeAnalyticsPlatform& f) { f.dependencyStatus = Sdk::DependencyStatus::UnavailableOther; },
       false,
       true,
       {false, false, true, false},
       false},
      {"fetch completed, not successful",
       [](FakeAnalyticsPlatform& f) { f.fetchStatus = Sdk::LastFetchStatus::Failure; },
       false,
       true,
       {false, true, false, false},
       true},
      {"fetch and activation completed",
       [](FakeAnalyticsPlatform& f) {
         f.remoteValues = {{"TestGroup1", "LevelBundle_x"}};
       },
       false,
       true,
       {false, true, false, true},
       true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.situation);
    // A fresh fake for each row, so that counters, sent events and scripted failures do not carry
    // over.
    fake = std::make_shared<FakeAnalyticsPlatform>();
    row.script(*fake);
    ::Test::LogCapture log;
    FirebaseWrapper& w = Make(row.inChina ? China() : Japan());
    if (row.initialize) {
      w.Initialize(true);
      fake->ReleaseAll();
    }
    EXPECT_EQ(FlagsOf(w), row.expected);
    if (row.inChina) {
      EXPECT_TRUE(log.Contains("FirebaseManager() IsInChina() == true. skip all."));
      EXPECT_EQ(fake->dependencyChecks, 0) << "no call reaches the service in China";
    }

    w.AddEvent("probe");
    // Without a set of user properties even a ready wrapper keeps its events queued, so this call
    // is what lets the probe go out.
    w.SetUserProperty({{"test_group_1", "a"}});
    // Only the last name is compared, because the wrapper puts its own app_open event ahead of the
    // probe.
    const bool delivered = !fake->EventNames().empty() && fake->EventNames().back() == "probe";
    const bool held = !w.EventQueue().empty() && w.EventQueue().back().customName == "probe";
    if (!row.initialize) {
      EXPECT_TRUE(held) << "held until analytics is ready";
      EXPECT_TRUE(fake->sent.empty());
    } else {
      EXPECT_EQ(delivered, row.eventsDelivered);
      if (!row.eventsDelivered) EXPECT_FALSE(held) << "dropped, not kept";
    }
    EXPECT_EQ(fake->eventsWhileDisabled, 0);
  }
}

TEST_F(FirebaseWrapperTest, StartRunsCheckFetchAndActivationInOrderWithTheirLogs) {
  ::Test::LogCapture log;
  fake->remoteValues = {{"TestGroup1", "LevelBundle_013"}};
  FirebaseWrapper& w = Make();
  EXPECT_TRUE(log.Contains("FirebaseManager() time="));
  w.Initialize(true);
  // One completion is pending at each stage, which shows that a step is launched only by the
  // completion of the one before it.
  EXPECT_EQ(fake->Pending(), std::vector<Completion>{Completion::DependencyCheck});
  EXPECT_FALSE(fake->collectionEnabled);

  fake->ReleaseNext();
  EXPECT_TRUE(log.Contains("FirebaseApp.CheckAndFixDependenciesAsync End: time="));
  EXPECT_TRUE(log.Contains(" Status=Available"));
  EXPECT_TRUE(log.Contains("FirebaseRemoteConfig Fetch Start: time="));
  EXPECT_EQ(fake->Pending(), std::vector<Completion>{Completion::Fetch});
  EXPECT_EQ(fake->fetchCacheExpirations, std::vector<std::int64_t>{0}) << "a forced fetch ignores the cache";

  fake->ReleaseNext();
  EXPECT_TRUE(fake->collectionEnabled) << "the fetch's completion starts analytics";
  EXPECT_TRUE(w.AnalyticsReady());
  EXPECT_TRUE(fake->sent.empty()) << "ready, but events wait for user properties";
  EXPECT_TRUE(w.RemoteConfigInitializing()) << "until activation";
  EXPECT_TRUE(log.Contains(" status=Success"));
  EXPECT_EQ(fake->Pending(), std::vector<Completion>{Completion::Activate});

  fake->ReleaseNext();
  EXPECT_TRUE(log.Contains("FirebaseRemoteConfig Activated: time="));
  EXPECT_TRUE(log.Contains(" result=True"));
  EXPECT_TRUE(log.Contains("Firebase RemoteConfig Fetched."));
  std::string value;
  // The first value can be read only now: the table is filled on activation, not when the fetch
  // completes.
  EXPECT_TRUE(w.GetConfig("TestGroup1", value));
  EXPECT_EQ(value, "LevelBundle_013");
}

TEST_F(FirebaseWrapperTest, ACompletionAfterTheWrapperIsGoneDoesNothing) {
  Make().Initialize(true);
  // Destroys the wrapper while its dependency check is still pending. Releasing the check
  // afterwards must neither touch the destroyed object nor go on to a fetch.
  wrapper.reset();
  EXPECT_TRUE(fake->ReleaseNext());
  EXPECT_TRUE(fake->fetchCacheExpirations.empty());
}

TEST_F(FirebaseWrapperTest, AFetchThatIsNotForcedKeepsTwelveHoursOfCache) {
  FirebaseWrapper& w = Make();
  w.Initialize(false);
  fake->ReleaseNext();
  // The expiration is in seconds: 12 * 60 * 60 = 43,200, against 0 for a forced fetch.
  EXPECT_EQ(fake->fetchCacheExpirations, std::vector<std::int64_t>{12 * 60 * 60});
}

TEST_F(FirebaseWrapperTest, AnExceptionInACompletionEndsTheStart) {
  ::Test::LogCapture log;
  fake->throwOnFetch = true;
  FirebaseWrapper& w = Make();
  w.Initialize(true);
  // The check itself succeeds; the exception comes from the fetch that its completion launches. It
  // is logged once and all four flags end up false, so nothing is left looking as if it were still
  // in progress.
  fake->ReleaseNext();
  EXPECT_EQ(log.Count(Engine::LogType::Exception), 1);
  EXPECT_EQ(FlagsOf(w), (Flags{false, false, false, false}));
}

TEST_F(FirebaseWrapperTest, AFailedCheckLogsItsStatusAndFetchesNothing) {
  ::Test::LogCapture log;
  fake->dependencyStatus = Sdk::DependencyStatus::UnavailableMissing;
  Make().Initialize(true);
  fake->ReleaseAll();
  EXPECT_TRUE(log.Contains("Firebase Dependencies error: UnavailableMissing"));
  // No expiration was recorded, which means that no fetch was requested after the bad status.
  EXPECT_TRUE(fake->fetchCacheExpirations.empty());
}

TEST_F(FirebaseWrapperTest, QueuedEventsFollowTheUserPropertiesInTheOrderTheyWereAdded) {
  ::Test::LogCapture log;
  FirebaseWrapper& w = Make();
  w.Initialize(true);
  // Both events are added before analytics is ready, one by type and one by name. They share one
  // queue, so they keep their order, behind the app_open that the wrapper adds itself.
  w.AddEvent(FirebaseWrapper::EventType::LevelStart, {Param(Param::Type::Index, 0)});
  w.SetUserProperty({{"test_group_1", "first"}});
  w.SetUserProperty({{"test_group_1", "second"}, {"test_group_2", "b"}});  // replaces the unsent first set
  w.AddEvent("level_failed", {Param(Param::Type::Index, 0)});
  fake->ReleaseNext();
  fake->ReleaseNext();  // the fetch's completion makes analytics ready
  EXPECT_EQ(fake->UserProperties(), (Pairs{{"test_group_1", "second"}, {"test_group_2", "b"}}));
  EXPECT_EQ(fake->EventNames(), (std::vector<std::string>{"app_open", "level_start", "level_failed"}));
  ASSERT_GE(fake->sent.size(), 2u);
  EXPECT_EQ(fake->sent[0].kind, FakeAnalyticsPlatform::Sent::Kind::UserProperty) << "user properties go first";
  EXPECT_TRUE(log.Contains("[FirebaseManager.UserProperty.Send]\n\ttest_group_1 = second\n\ttest_group_2 = b\n"));
  EXPECT_TRUE(w.EventQueue().empty());

  // From now on an event goes out at once, and the sent properties are not sent again.
  w.AddEvent(FirebaseWrapper::EventType::LevelEnd);
  EXPECT_EQ(fake->EventNames().back(), "level_end");
  EXPECT_TRUE(fake->sent.back().byNameAlone) << "an event without parameters is sent by name alone";
  // Still the two properties of the first delivery; sending a later event does not repeat them.
  EXPECT_EQ(fake->UserProperties().size(), 2u);
  // A new set after sending is sent in its turn.
  w.SetUserProperty({{"test_group_1", "third"}});
  EXPECT_EQ(fake->UserProperties().back(), (std::pair<std::string, std::string>{"test_group_1", "third"}));
}

TEST_F(FirebaseWrapperTest, EventsAndParametersGetTheServicesNames) {
  FirebaseWrapper& w = Make();
  w.Initialize(true);
  fake->ReleaseAll();
  // An empty set is enough to release the queue. It sends no property of its own, so the three
  // entries counted below are all events.
  w.SetUserProperty({});
  w.AddEvent(FirebaseWrapper::EventType::LevelEnd,
             {Param(Param::Type::Index, 4), Param(Param::Type::LevelName, "Level_5"), Param("complete_time", 12345),
              Param("placement", "banner")});
  w.AddErrorEvent("oops");
  // Fatal, because the checks below index into the list: app_open, level_end and the error event.
  ASSERT_EQ(fake->sent.size(), 3u);
  const auto& appOpen = fake->sent[0];
  EXPECT_EQ(appOpen.name, "app_open");
  ASSERT_EQ(appOpen.parameters.size(), 1u);
  EXPECT_EQ(appOpen.parameters[0].name, "boot_time");
  // The value of the boot time depends on the run, so only its type is checked.
  EXPECT_TRUE(std::holds_alternative<std::int64_t>(appOpen.parameters[0].value));

  using P = Sdk::AnalyticsParameter;
  EXPECT_EQ(fake->sent[1].name, "level_end");
  // Parameters keep the order in which they were given, typed ones get the service's names, and
  // integers are widened to 64 bits.
  EXPECT_EQ(fake->sent[1].parameters, (std::vector<P>{{"index", std::int64_t{4}},
                                                      {"level_name", std::string("Level_5")},
                                                      {"complete_time", std::int64_t{12345}},
                                                      {"placement", std::string("banner")}}));
  EXPECT_EQ(fake->sent[2].name, "tr_error");
  EXPECT_EQ(fake->sent[2].parameters, (std::vector<P>{{"arg", std::string("oops")}}));
}

// The limit counts UTF-16 units, not bytes or characters, so the cases mix characters of one and
// of two units. A missing string becomes an empty one, not an unset value.
TEST_F(FirebaseWrapperTest, StringParametersAreCutTo99Utf16Units) {
  struct Case {
    const char* what;
    std::optional<std::string> value;
    std::string expected;
  };
  const std::string jp = "\xE3\x81\x82";         // one unit, three bytes
  const std::string emoji = "\xF0\x9F\x98\x80";  // two units (a surrogate pair), four bytes
  std::string jp100, jp99;
  for (int i = 0; i < 100; ++i) jp100 += jp;
  for (int i = 0; i < 99; ++i) jp99 += jp;
  // Two cases sit on the edge. After 98 letters a pair would end at unit 100, so the whole pair is
  // dropped and 98 units remain; after 97 letters it ends exactly at 99 and stays, and the "e"
  // behind it is cut. The 99 Japanese characters kept take 297 bytes.
  const Case cases[] = {
      {"150 characters", std::string(150, 'a'), std::string(99, 'a')},
      {"exactly 99", std::string(99, 'b'), std::string(99, 'b')},
      {"missing", std::nullopt, ""},
      {"100 three-byte characters", jp100, jp99},
      {"a pair that would be split is left out", std::string(98, 'c') + emoji, std::string(98, 'c')},
      {"a pair that fits", std::string(97, 'd') + emoji + "e", std::string(97, 'd') + emoji},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both constructors are tried with the same text, since a string can come in as an optional
    // view or as a C string that may be null.
    const Param byType(Param::Type::LevelName,
                       c.value ? std::optional<std::string_view>(*c.value) : std::optional<std::string_view>());
    ASSERT_TRUE(byType.stringValue.has_value());
    EXPECT_EQ(*byType.stringValue, c.expected);
    const Param byName("custom", c.value ? c.value->c_str() : static_cast<const char*>(nullptr));
    // The fallback "unset" tells a string that was not set from one that was set to empty.
    EXPECT_EQ(byName.stringValue.value_or("unset"), c.expected);
    EXPECT_EQ(byName.intValue, 0);
  }
  const Param number("gun_id", 3);
  // Whether the string is set decides which of the two values is sent, so an integer parameter
  // must leave it unset.
  EXPECT_FALSE(number.stringValue.has_value()) << "an integer parameter is sent as its integer";
}

TEST_F(FirebaseWrapperTest, ChinaIsTheRegionOrWithoutOneTheLanguage) {
  struct Case {
    FirebaseWrapper::Locale locale;
    bool china;
  };
  // Either region code is enough, in upper or lower case. Once a region is known the language is
  // ignored, so a Japanese region with Simplified Chinese is not China. With no region at all,
  // "ChineseSimplified" and plain "Chinese" count and "ChineseTraditional" does not.
  const Case cases[] = {
      {{"CN", "CHN", "China", "English"}, true},
      {{"cn", "", "China", "English"}, true},
      {{"", "chn", "China", "English"}, true},
      {{"JP", "JPN", "Japan", "ChineseSimplified"}, false},  // a region decides
      {{"TW", "TWN", "Taiwan", "Chinese"}, false},
      {{"", "", "", "ChineseSimplified"}, true},
      {{"", "", "", "Chinese"}, true},
      {{"", "", "", "ChineseTraditional"}, false},
      {{"", "", "", "English"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale.regionCode + "/" + c.locale.regionThreeLetterCode + "/" + c.locale.systemLanguage);
    ::Test::LogCapture log;
    EXPECT_EQ(FirebaseWrapper::IsInChina(c.locale), c.china);
    // The region line is logged only if at least one of the codes is present; with both empty the
    // language decides and no region is reported.
    const bool hasRegion = !c.locale.regionCode.empty() || !c.locale.regionThreeLetterCode.empty();
    EXPECT_EQ(log.Contains("\tRegion: " + c.locale.regionDisplayName), hasRegion);
  }
}

// The device's own facts, from the locale of the environment.
TEST_F(FirebaseWrapperTest, TheDevicesLocaleDecidesTheChinaCheck) {
  const char* saved = std::getenv("LC_ALL");
  // Copied into a string, because the pointer from getenv() may no longer be valid once setenv()
  // changes the variable.
  const std::string restore = saved ? saved : "";
  struct Case {
    const char* locale;
    bool china;
  };
  // "zh" carries no region and so is decided by its language, while "zh_TW" has one that rules
  // China out.
  for (const Case& c : {Case{"zh_CN.UTF-8", true}, Case{"zh", true}, Case{"zh_TW.UTF-8", false},
                        Case{"en_US.UTF-8", false}, Case{"ja_JP.UTF-8", false}}) {
    ::setenv("LC_ALL", c.locale, 1);
    EXPECT_EQ(FirebaseWrapper::IsInChina(FirebaseWrapper::DeviceLocale()), c.china) << c.locale;
  }
  ::setenv("LC_ALL", "zh_CN.UTF-8", 1);
  EXPECT_EQ(FirebaseWrapper::DeviceLocale().regionThreeLetterCode, "CHN");
  // Puts the environment back for the tests that follow; a variable that was not set is removed,
  // not left empty. The checks above are non-fatal, so this is reached even when one of them
  // fails.
  if (saved)
    ::setenv("LC_ALL", restore.c_str(), 1);
  else
    ::unsetenv("LC_ALL");
}

TEST_F(FirebaseWrapperTest, TypedGettersReadTheTableByTheirRules) {
  fake->remoteValues = {{"abc", "abc"},
                        {"upper", "TRUE"},
                        {"yes", "yes"},
                        {"no", "False"},
                        {"int", " -7 "},
                        {"wide", "4294967297"},
                        {"wideNegative", "-3000000000"},
                        {"huge", "99999999999999999999"},
                        {"float", "0.15"},
                        {"inf", "1e40"},
                        {"text", "hello"}};
  FirebaseWrapper& w = Make();
  w.Initialize(true);
  fake->ReleaseAll();

  // A getter's default stands in for a missing key. Numeric getters return 0 for text that does
  // not read as a number, whereas the bool getter returns its default for text that is not a bool.
  EXPECT_EQ(w.GetConfigInt("abc", 5), 0) << "present but not a number: 0, not the default";
  EXPECT_EQ(w.GetConfigInt("missing", 5), 5);
  EXPECT_EQ(w.GetConfigInt("int", 5), -7);
  // 4294967297 is 2^32 + 1: cutting it to 32 bits would give 1, clamping gives the largest int.
  EXPECT_EQ(w.GetConfigInt("wide", 5), 2147483647) << "read as 64 bits, clamped into 32, never wrapped";
  EXPECT_EQ(w.GetConfigInt("wideNegative", 5), -2147483647 - 1);
  EXPECT_EQ(w.GetConfigInt("huge", 5), 0) << "beyond 64 bits it does not read";
  EXPECT_TRUE(w.GetConfigBool("upper", false));
  EXPECT_TRUE(w.GetConfigBool("yes", true)) << "not a bool: the default";
  EXPECT_FALSE(w.GetConfigBool("yes", false));
  EXPECT_FALSE(w.GetConfigBool("no", true));
  EXPECT_TRUE(w.GetConfigBool("missing", true));
  EXPECT_FLOAT_EQ(w.GetConfigFloat("float", 9), 0.15f);
  EXPECT_FLOAT_EQ(w.GetConfigFloat("abc", 9), 0);
  EXPECT_FLOAT_EQ(w.GetConfigFloat("inf", 9), 0) << "not finite: does not read";
  EXPECT_FLOAT_EQ(w.GetConfigFloat("missing", 9), 9);
  EXPECT_EQ(w.GetConfigString("text", "d"), "hello");
  EXPECT_EQ(w.GetConfigString("missing", "d"), "d");

  // Starts as true so that the check below can tell a cleared value from an untouched one. Unlike
  // GetConfigBool(), this form has no default and reports failure through its return value.
  bool flag = true;
  EXPECT_FALSE(w.GetConfig("yes", flag));
  EXPECT_FALSE(flag) << "the out value starts at zero";
  std::string text = "x";
  EXPECT_FALSE(w.GetConfig("missing", text));
  EXPECT_EQ(text, "");
}

TEST_F(FirebaseWrapperTest, ActivatedValuesAreDumpedCachedAndReplaceTheTable) {
  ::Test::LogCapture log;
  // Longer than the 32 characters the log shows of a value. The dump shortens it and adds dots,
  // while the cache file keeps all 40.
  const std::string longValue(40, 'v');
  fake->remoteValues = {{"b", "2"}, {"a", longValue}, {"bad", "?"}};
  // Reading this key throws. The single exception in the log and the two remaining entries show
  // that one bad key does not cost the others.
  fake->unreadableKeys = {"bad"};
  int settled = 0;
  FirebaseWrapper& w = Make();
  // Registered before the start so that the notification cannot be missed.
  w.OnRemoteConfigFetched([&] { ++settled; });
  w.Initialize(true);
  fake->ReleaseAll();
  EXPECT_EQ(settled, 1);

  // An unreadable key is logged and left out.
  ASSERT_EQ(w.Config().size(), 2u);
  EXPECT_EQ(w.GetConfigString("b", ""), "2");
  EXPECT_EQ(log.Count(Engine::LogType::Exception), 1);
  EXPECT_TRUE(log.Contains("[Fireabse.RemoteConfig]\n\tb = 2\n\ta = " + std::string(32, 'v') + "...\n"));

  // The cache is written in the background, so the file may be absent or incomplete before this.
  FlushWriter();
  // The entries keep the order in which the service gave them, "b" before "a", and the text ends
  // without a line break.
  EXPECT_EQ(::Test::TempFolder::Read(folder.File("cache.json")),
            "{\n"
            "    \"overrideEnabled\": false,\n"
            "    \"items\": [\n"
            "        {\n"
            "            \"key\": \"b\",\n"
            "            \"stringValue\": \"2\"\n"
            "        },\n"
            "        {\n"
            "            \"key\": \"a\",\n"
            "            \"stringValue\": \"" +
                longValue +
                "\"\n"
                "        }\n"
                "    ]\n"
                "}");
}

TEST_F(FirebaseWrapperTest, AFailedFetchLeavesTheTableEmptyAndWritesNoCache) {
  fake->fetchStatus = Sdk::LastFetchStatus::Failure;
  fake->remoteValues = {{"a", "1"}};
  int settled = 0;
  FirebaseWrapper& w = Make();
  w.OnRemoteConfigFetched([&] { ++settled; });
  w.Initialize(true);
  fake->ReleaseAll();
  // Listeners are told once on failure too, so code that waits for the config can go on with its
  // defaults.
  EXPECT_EQ(settled, 1);
  EXPECT_EQ(fake->activations, 0);
  EXPECT_TRUE(w.Config().empty());
  // Flushed first, since the absence of the file would prove nothing while a write could still be
  // waiting.
  FlushWriter();
  EXPECT_FALSE(Engine::FileSystem::FileExists(folder.File("cache.json")));
}

TEST_F(FirebaseWrapperTest, ACacheWriteErrorOnlyReachesTheLog) {
  ::Test::LogCapture log;
  fake->remoteValues = {{"a", "1"}};
  // The parent folders do not exist, so the background write fails. The exception is logged once,
  // and remote config still becomes ready because the values are already in memory.
  wrapper = std::make_unique<FirebaseWrapper>(fake, writer, folder.File("missing/folder/cache.json"));
  wrapper->SetLocaleSource(Japan);
  wrapper->Initialize(true);
  fake->ReleaseAll();
  FlushWriter();
  EXPECT_EQ(log.Count(Engine::LogType::Exception), 1);
  EXPECT_TRUE(wrapper->RemoteConfigReady());
}

TEST_F(FirebaseWrapperTest, TheDefaultCacheLivesInTheDataFolderAndCanBeDeleted) {
  // Built without a cache path, so the wrapper picks its default inside the data folder given in
  // SetUp().
  wrapper = std::make_unique<FirebaseWrapper>(fake, writer);
  EXPECT_EQ(wrapper->RemoteConfigCachePath(), folder.File("tavrel_firebase_manager_cache.json"));
  folder.Write("tavrel_firebase_manager_cache.json", "{}");
  ::Test::LogCapture log;
  // Static, so the default cache can be removed without a wrapper; it has to resolve to the same
  // path that the instance reports.
  FirebaseWrapper::DeleteCacheDefaultPath();
  EXPECT_FALSE(Engine::FileSystem::FileExists(wrapper->RemoteConfigCachePath()));
  wrapper->DeleteCache();  // nothing to delete is no error
  EXPECT_EQ(log.Count(Engine::LogType::Exception), 0);
}

}  // namespace
