/*
 * Runs the local analytics platform on files in a temporary folder: events and user properties are
 * logged as one JSON object per line, and remote configuration is read from a file or from text in
 * the settings. Fetching, activating and checking dependencies answer through the main-thread
 * queue, so a test makes the call, delivers the queue and only then looks at the result. A
 * configuration is fetched first and activated second. The queue is shared between tests, so the
 * fixture empties it after each one.
 */
#include <regex>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "sdk/MainThreadQueue.h"
#include "sdk/analytics/LocalAnalyticsPlatform.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using Sdk::LocalAnalyticsPlatform;
using Table = std::vector<std::pair<std::string, std::string>>;

class LocalAnalyticsPlatformTest : public ::testing::Test {
 protected:
  // Queued callbacks capture local variables of the test by reference; one left over would write
  // to dead variables when a later test delivers the queue.
  void TearDown() override { Sdk::MainThreadQueue::Clear(); }

  // Puts the configuration and the event log in the same folder under fixed names, which ReadLog
  // and the tests that rewrite remote.json rely on. A second call overwrites the earlier
  // configuration.
  LocalAnalyticsPlatform::Settings SettingsWithConfig(const std::string& text) {
    LocalAnalyticsPlatform::Settings settings;
    settings.eventLogPath = folder.File("analytics.jsonl");
    settings.remoteConfigPath = folder.Write("remote.json", text);
    return settings;
  }
  // Fetches and activates; the fetch status, and the active table.
  std::pair<Sdk::LastFetchStatus, Table> FetchAndActivate(LocalAnalyticsPlatform& platform,
                                                          std::int64_t expiration = 0) {
    bool fetched = false;
    platform.FetchRemoteConfig(expiration, [&] { fetched = true; });
    EXPECT_FALSE(fetched) << "never inside the call";
    Sdk::MainThreadQueue::DeliverPending();
    EXPECT_TRUE(fetched);
    // After a failed fetch nothing is activated, so the table holds whatever was active before,
    // which is nothing on a new platform.
    if (platform.LastFetchStatus() == Sdk::LastFetchStatus::Success) {
      platform.ActivateRemoteConfig([](bool) {});
      Sdk::MainThreadQueue::DeliverPending();
    }
    Table table;
    // Asks only for keys the platform lists, because reading an unknown key throws.
    for (const std::string& key : platform.RemoteConfigKeys()) table.emplace_back(key, platform.RemoteConfigValue(key));
    return {platform.LastFetchStatus(), table};
  }
  std::vector<nlohmann::ordered_json> ReadLog() {
    std::vector<nlohmann::ordered_json> lines;
    std::istringstream in(::Test::TempFolder::Read(folder.File("analytics.jsonl")));
    for (std::string line; std::getline(in, line);) {
      // With exceptions turned off, a broken line parses to a discarded value, so the check below
      // can report its text instead of the test stopping on a throw.
      lines.push_back(nlohmann::ordered_json::parse(line, nullptr, false));
      EXPECT_FALSE(lines.back().is_discarded()) << line;
    }
    return lines;
  }

  ::Test::TempFolder folder;
};

TEST_F(LocalAnalyticsPlatformTest, EventsAndUserPropertiesReadBackLineByLine) {
  LocalAnalyticsPlatform platform(SettingsWithConfig("{}"));
  platform.LogEvent("before_collection");  // collection is off at start: not kept
  // Collection is still off here, yet this is expected as the first line of the log: the switch
  // drops the event above but not a user property.
  platform.SetUserProperty("test_group_1", "LevelBundle_013");
  platform.SetAnalyticsCollectionEnabled(true);
  // The quotes and the line break must be escaped in the log; a raw line break would split this
  // record into two lines.
  platform.LogEvent("level_end", {{"index", std::int64_t{4}}, {"placement", std::string("banner \"top\"\n")}});
  platform.LogEvent("app_open");

  const std::vector<nlohmann::ordered_json> lines = ReadLog();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["type"], "user_property");
  EXPECT_EQ(lines[0]["name"], "test_group_1");
  EXPECT_EQ(lines[0]["value"], "LevelBundle_013");
  EXPECT_EQ(lines[1]["type"], "event");
  EXPECT_EQ(lines[1]["name"], "level_end");
  EXPECT_EQ(lines[1]["parameters"], nlohmann::ordered_json::parse(R"({"index":4,"placement":"banner \"top\"\n"})"));
  EXPECT_EQ(lines[2]["name"], "app_open");
  // An event without parameters still carries an empty object, so a reader can rely on the field.
  EXPECT_EQ(lines[2]["parameters"], nlohmann::ordered_json::object());
  const std::regex utc(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
  for (const auto& line : lines) EXPECT_TRUE(std::regex_match(line["time"].get<std::string>(), utc)) << line.dump();
}

TEST_F(LocalAnalyticsPlatformTest, AnEventLogThatCannotBeWrittenIsLoggedOnceAndDropped) {
  ::Test::LogCapture log;
  LocalAnalyticsPlatform::Settings settings;
  // The folder "missing" is never created, so the log cannot be opened. Two events follow, but
  // only one error is expected.
  settings.eventLogPath = folder.File("missing/analytics.jsonl");
  LocalAnalyticsPlatform platform(settings);
  platform.SetAnalyticsCollectionEnabled(true);
  platform.LogEvent("a");
  platform.LogEvent("b");
  EXPECT_EQ(log.Count(Engine::LogType::Error), 1);
}

// The log moves to its older file before a line would take it past its bound: no line is lost
// or cut between the two, the newest are in the log, and the pair stays bounded however many
// events come.
TEST_F(LocalAnalyticsPlatformTest, TheEventLogRotatesToOneOlderFileAtItsBound) {
  constexpr std::size_t BOUND = 2000;
  LocalAnalyticsPlatform::Settings settings;
  settings.eventLogPath = folder.File("analytics.jsonl");
  settings.maxEventLogBytes = BOUND;
  LocalAnalyticsPlatform platform(settings);
  platform.SetAnalyticsCollectionEnabled(true);
  ::Test::LogCapture log;
  // A timestamp alone takes 24 characters, so 200 events need more than 4800 bytes and cannot fit
  // into two files of 2000. The log therefore rotates more than once and the oldest events are
  // dropped, which is why the first index found is not checked.
  constexpr int EVENTS = 200;
  for (int i = 0; i < EVENTS; ++i) platform.LogEvent("level_start", {{"index", std::int64_t{i}}});

  const std::string current = ::Test::TempFolder::Read(folder.File("analytics.jsonl"));
  const std::string older = ::Test::TempFolder::Read(folder.File("analytics.jsonl.1"));
  EXPECT_LE(current.size(), BOUND);
  EXPECT_LE(older.size(), BOUND);
  EXPECT_GT(older.size(), BOUND / 2) << "the older file is a whole log that reached its bound";
  std::vector<std::int64_t> indices;
  // The older file is read first, so the indices run upwards across the join between the two files
  // and a gap there shows as well.
  for (const std::string& text : {older, current}) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
      const auto json = nlohmann::ordered_json::parse(line, nullptr, false);
      ASSERT_FALSE(json.is_discarded()) << line;
      indices.push_back(json["parameters"]["index"].get<std::int64_t>());
    }
  }
  // Stops here when nothing was read, since back() on an empty vector is undefined.
  ASSERT_FALSE(indices.empty());
  EXPECT_EQ(indices.back(), EVENTS - 1) << "the newest event is in the log";
  for (std::size_t i = 1; i < indices.size(); ++i) EXPECT_EQ(indices[i], indices[i - 1] + 1) << "a line was lost";
  EXPECT_TRUE(log.Contains("moved to"));
  EXPECT_EQ(log.Count(Engine::LogType::Error), 0);
}

TEST_F(LocalAnalyticsPlatformTest, RemoteConfigurationComesFromTheFile) {
  LocalAnalyticsPlatform platform(
      SettingsWithConfig(R"({"TestGroup1": "LevelBundle_013-012LessEnemy", "TestGroup3": "GunBackMovePower_0.15"})"));
  // Before the first fetch the status is Pending, neither success nor failure.
  EXPECT_EQ(platform.LastFetchStatus(), Sdk::LastFetchStatus::Pending);
  const auto [status, table] = FetchAndActivate(platform);
  EXPECT_EQ(status, Sdk::LastFetchStatus::Success);
  EXPECT_EQ(table, (Table{{"TestGroup1", "LevelBundle_013-012LessEnemy"}, {"TestGroup3", "GunBackMovePower_0.15"}}));
  EXPECT_THROW(platform.RemoteConfigValue("TestGroup2"), std::runtime_error);

  // The optional tells a callback that never ran (empty) from one that reported no change (false).
  std::optional<bool> again;
  platform.ActivateRemoteConfig([&](bool changed) { again = changed; });
  Sdk::MainThreadQueue::DeliverPending();
  EXPECT_EQ(again, false) << "activating the same values changes nothing";
}

TEST_F(LocalAnalyticsPlatformTest, UnusableConfigurationFailsTheFetchOrLeavesKeysOutWithAnError) {
  struct Case {
    const char* what;
    std::string text;
    Sdk::LastFetchStatus status;
    Table table;
  };
  // Trouble with the file as a whole fails the fetch; trouble with one value only leaves its key
  // out, and the other keys are still served. The huge value is one byte over its limit. In the
  // huge file the value alone fills MAX_CONFIG_BYTES, and the 9 characters around it take the file
  // over.
  const Case cases[] = {
      {"not JSON", "{\"TestGroup1\": ", Sdk::LastFetchStatus::Failure, {}},
      {"empty", "", Sdk::LastFetchStatus::Failure, {}},
      {"not an object", R"(["TestGroup1"])", Sdk::LastFetchStatus::Failure, {}},
      {"values of the wrong type",
       R"({"TestGroup1": 5, "TestGroup2": {"a": 1}, "TestGroup3": "Bounce_0.5"})",
       Sdk::LastFetchStatus::Success,
       {{"TestGroup3", "Bounce_0.5"}}},
      {"a huge value",
       "{\"TestGroup1\": \"" + std::string(LocalAnalyticsPlatform::MAX_VALUE_BYTES + 1, 'x') +
           "\", \"TestGroup2\": \"ok\"}",
       Sdk::LastFetchStatus::Success,
       {{"TestGroup2", "ok"}}},
      {"a huge file",
       "{\"a\": \"" + std::string(LocalAnalyticsPlatform::MAX_CONFIG_BYTES, 'x') + "\"}",
       Sdk::LastFetchStatus::Failure,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ::Test::LogCapture log;
    // A new platform for each case keeps values activated by an earlier case out of this table.
    LocalAnalyticsPlatform platform(SettingsWithConfig(c.text));
    const auto [status, table] = FetchAndActivate(platform);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(table, c.table);
    EXPECT_GE(log.Count(Engine::LogType::Error), 1);
  }
}

TEST_F(LocalAnalyticsPlatformTest, WithoutAFileTheBuiltInTextOrNothing) {
  LocalAnalyticsPlatform::Settings settings;
  settings.eventLogPath = folder.File("analytics.jsonl");
  {
    ::Test::LogCapture log;
    LocalAnalyticsPlatform offline(settings);
    EXPECT_EQ(FetchAndActivate(offline).first, Sdk::LastFetchStatus::Failure);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0) << "no configuration is how an offline start looks, not an error";
  }
  // The built-in text is used while no path is set; once a path is given below, the text no longer
  // stands in for a missing file.
  settings.remoteConfigText = R"({"TestGroup2": "GunParameterPattern_2"})";
  LocalAnalyticsPlatform builtIn(settings);
  EXPECT_EQ(FetchAndActivate(builtIn).second, (Table{{"TestGroup2", "GunParameterPattern_2"}}));

  settings.remoteConfigPath = folder.File("absent.json");  // a file named but missing: an error, no fallback
  ::Test::LogCapture log;
  LocalAnalyticsPlatform missing(settings);
  EXPECT_EQ(FetchAndActivate(missing).first, Sdk::LastFetchStatus::Failure);
  EXPECT_EQ(log.Count(Engine::LogType::Error), 1);
}

TEST_F(LocalAnalyticsPlatformTest, AFetchWithinTheCacheExpirationKeepsWhatWasFetched) {
  LocalAnalyticsPlatform::Settings settings = SettingsWithConfig(R"({"k": "1"})");
  LocalAnalyticsPlatform platform(settings);
  // Fetches and activates "1" with an expiration of twelve hours, given in seconds. The file is
  // then changed behind the platform's back: a fetch with the same expiration still succeeds but
  // keeps "1", while an expiration of 0 reads the file again and gives "2".
  FetchAndActivate(platform, 12 * 60 * 60);
  folder.Write("remote.json", R"({"k": "2"})");
  EXPECT_EQ(FetchAndActivate(platform, 12 * 60 * 60).second, (Table{{"k", "1"}}));
  EXPECT_EQ(FetchAndActivate(platform, 0).second, (Table{{"k", "2"}})) << "no expiration: fetched afresh";
}

TEST_F(LocalAnalyticsPlatformTest, TheDependencyStatusIsTheSettings) {
  LocalAnalyticsPlatform::Settings settings;
  // Parsing gives an empty optional for an unknown name, so taking the value directly is right
  // only for a name known to exist.
  settings.dependencyStatus = *LocalAnalyticsPlatform::ParseDependencyStatus("UnavailableDisabled");
  LocalAnalyticsPlatform platform(settings);
  std::optional<Sdk::DependencyStatus> status;
  platform.CheckAndFixDependencies([&](Sdk::DependencyStatus s) { status = s; });
  // The answer must wait for the queue, as it does with a fetch.
  EXPECT_FALSE(status.has_value());
  Sdk::MainThreadQueue::DeliverPending();
  EXPECT_EQ(status, Sdk::DependencyStatus::UnavailableDisabled);
  // Names have to match exactly; this lower-case one is refused, not mapped to a default.
  EXPECT_FALSE(LocalAnalyticsPlatform::ParseDependencyStatus("available").has_value());
}

}  // namespace
