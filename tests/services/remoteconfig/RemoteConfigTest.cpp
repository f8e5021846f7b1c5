/*
 * Follows a test group from its source to its uses. The wrapper fetches the remote values, the
 * provider owns the group and its save file, and RemoteConfig joins them: its constructor reports
 * a group that was loaded from the file, and Initialize assigns one if none is there yet. An
 * assigned group is applied to the game's values, sent as user properties, which also frees held
 * events, and stored under the application version. Tests must load the provider before
 * constructing RemoteConfig, and whether Initialize runs before or after the fetch completes
 * decides which group results.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "game/data/ABTestDataProvider.h"
#include "sdk/MainThreadQueue.h"
#include "sdk/analytics/FakeAnalyticsPlatform.h"
#include "sdk/analytics/LocalAnalyticsPlatform.h"
#include "services/ServiceLocator.h"
#include "services/analytics/AnalyticsService.h"
#include "services/remoteconfig/RemoteConfig.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

using Game::RemoteConfig;
using Game::Data::ABTestDataProvider;
using Sdk::FakeAnalyticsPlatform;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// The start-up's pieces over a platform: wrapper, analytics service and provider registered,
// the provider loaded from the test's data folder.
class RemoteConfigTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::Application::SetPersistentDataPath(folder.Path()); }
  // Both are shared by the whole process. Callbacks left in the queue would otherwise be delivered
  // during a later test, to objects of this one.
  void TearDown() override {
    Game::ServiceLocator::Reset();
    Sdk::MainThreadQueue::Clear();
  }

  // Load reads the save file here, so a test that wants a stored group must write it before
  // calling this. Only the wrapper's requests are started; with the fake they stay open until
  // ReleaseAll.
  void Start(std::shared_ptr<Sdk::IAnalyticsPlatform> platform,
             Tavrel::FirebaseWrapper::Locale locale = {"JP", "JPN", "Japan", "Japanese"}) {
    firebase = std::make_shared<Tavrel::FirebaseWrapper>(platform, writer, folder.File("cache.json"));
    // Captured by value, since the wrapper keeps the function after this call has returned.
    firebase->SetLocaleSource([locale] { return locale; });
    Game::ServiceLocator::Register<Game::IAnalyticService>(std::make_shared<Game::AnalyticsService>(firebase));
    Game::ServiceLocator::Register<Game::Data::IABTestDataProvider>(provider);
    provider->Load();
    firebase->Initialize(true);
  }
  std::string SaveFile() const { return ::Test::TempFolder::Read(folder.File("velmorant-abtest")); }
  // Builds the exact text of the save file, without spaces and with the version first, because
  // tests compare the file character for character. Stored("0.0.9", "[]") gives
  // {"version":"0.0.9","testGroupValues":[]}.
  static std::string Stored(const std::string& version, const std::string& values) {
    return R"({"version":")" + version + R"(","testGroupValues":)" + values + "}";
  }

  ::Test::TestWorld world;
  ::Test::TempFolder folder;
  std::shared_ptr<FakeAnalyticsPlatform> fake = std::make_shared<FakeAnalyticsPlatform>();
  std::shared_ptr<Tavrel::FileWriter> writer = std::make_shared<Tavrel::FileWriter>();
  std::shared_ptr<Tavrel::FirebaseWrapper> firebase;
  std::shared_ptr<ABTestDataProvider> provider = std::make_shared<ABTestDataProvider>();
};

TEST_F(RemoteConfigTest, AGroupIsAssignedFromTheRemoteValuesAppliedReportedAndStored) {
  // Only the TestGroup keys matter. Slot 5 names a property it does not serve, so that value is
  // not applied, yet it is reported and stored as it came.
  fake->remoteValues = {{"TestGroup1", "LevelBundle_014-Boss"},
                        {"TestGroup3", "GunBackMovePower_0.15"},
                        {"TestGroup5", "GunBackMovePower_0.5"},  // test group 5 serves Bounce only
                        {"Other", "x"}};
  Start(fake);
  // No group is stored, so the constructor has none to report and sets no user properties.
  RemoteConfig remoteConfig(firebase, &provider->ABTestGroup());
  EXPECT_TRUE(remoteConfig.FirebaseRemoteConfigInitializing());
  fake->ReleaseAll();
  EXPECT_FALSE(remoteConfig.FirebaseRemoteConfigInitializing());
  EXPECT_TRUE(fake->sent.empty()) << "no group yet, so no user properties, so no events";

  ::Test::LogCapture log;
  remoteConfig.Initialize();
  // The two log texts do not contain one another, so the pair of checks tells a group from remote
  // values from an empty one.
  EXPECT_TRUE(log.Contains("Assign TestGroup"));
  EXPECT_FALSE(log.Contains("Assign Empty TestGroup"));
  const Game::Data::ABTestGroup& group = provider->ABTestGroup();
  EXPECT_EQ(group.LevelBundle(), "014-Boss");
  // The value is the part after the underscore, and it comes from slot 3; the 0.5 in slot 5
  // changes neither this nor Bounce, which keeps its default of 0.2.
  EXPECT_FLOAT_EQ(group.GunBackMovePower(), 0.15f);
  EXPECT_FLOAT_EQ(group.Bounce(), 0.2f);
  // All eight properties are sent, with empty text for the slots that had no remote value.
  EXPECT_EQ(fake->UserProperties(), (Pairs{{"test_group_1", "LevelBundle_014-Boss"},
                                           {"test_group_2", ""},
                                           {"test_group_3", "GunBackMovePower_0.15"},
                                           {"test_group_4", ""},
                                           {"test_group_5", "GunBackMovePower_0.5"},
                                           {"test_group_6", ""},
                                           {"test_group_7", ""},
                                           {"test_group_8", ""}}));
  EXPECT_EQ(fake->EventNames(), std::vector<std::string>{"app_open"}) << "the held event follows the properties";
  EXPECT_EQ(SaveFile(),
            Stored(Engine::Application::Version(),
                   R"(["LevelBundle_014-Boss","","GunBackMovePower_0.15","","GunBackMovePower_0.5","","",""])"));
  EXPECT_TRUE(provider->IsDataInitialized());

  // Cleared so that the next check sees only what the second Initialize logs.
  log.Clear();
  remoteConfig.Initialize();  // assigned: nothing more
  EXPECT_FALSE(log.Contains("Assign"));
}

TEST_F(RemoteConfigTest, OfflineTheGroupIsEmptyAndTheDefaultsHold) {
  // The remote values below are present on the fake but must not be used, because the fetch counts
  // as failed.
  fake->fetchStatus = Sdk::LastFetchStatus::Failure;
  fake->remoteValues = {{"TestGroup3", "GunBackMovePower_0.15"}};
  Start(fake);
  RemoteConfig remoteConfig(firebase, &provider->ABTestGroup());
  fake->ReleaseAll();
  ::Test::LogCapture log;
  remoteConfig.Initialize();
  EXPECT_TRUE(log.Contains("Assign Empty TestGroup"));
  EXPECT_EQ(provider->ABTestGroup().testGroupValues, std::vector<std::string>(8));
  EXPECT_FLOAT_EQ(provider->ABTestGroup().GunBackMovePower(), 0.1f);
  EXPECT_EQ(fake->UserProperties().size(), 8u);
  // The empty group is stored like any other, under the current version.
  EXPECT_EQ(SaveFile(), Stored(Engine::Application::Version(), R"(["","","","","","","",""])"));
}

TEST_F(RemoteConfigTest, StillFetchingWhenTheWaitEndsGivesTheEmptyGroup) {
  fake->remoteValues = {{"TestGroup3", "GunBackMovePower_0.15"}};
  Start(fake);
  RemoteConfig remoteConfig(firebase, &provider->ABTestGroup());
  ::Test::LogCapture log;
  // Called with the fetch still open, as happens when the wait runs out. The empty group is then
  // final, so the 0.15 released afterwards does not replace the default of 0.1.
  remoteConfig.Initialize();  // the fetch has not completed
  EXPECT_TRUE(log.Contains("Assign Empty TestGroup"));
  fake->ReleaseAll();
  EXPECT_FLOAT_EQ(provider->ABTestGroup().GunBackMovePower(), 0.1f) << "a late configuration changes nothing";
}

TEST_F(RemoteConfigTest, InChinaTheReadyButEmptyConfigurationAssignsEmptyStrings) {
  Start(fake, {"CN", "CHN", "China", "ChineseSimplified"});
  RemoteConfig remoteConfig(firebase, &provider->ABTestGroup());
  ::Test::LogCapture log;
  // No ReleaseAll is needed: for this locale the configuration counts as ready at once, without
  // asking the platform. It holds no values, so the group is assigned the normal way with eight
  // empty strings, not through the empty-group path.
  remoteConfig.Initialize();
  EXPECT_TRUE(log.Contains("Assign TestGroup"));
  EXPECT_EQ(provider->ABTestGroup().testGroupValues, std::vector<std::string>(8));
  EXPECT_TRUE(fake->sent.empty()) << "nothing reaches the service in China";
}

TEST_F(RemoteConfigTest, AStoredGroupOfThisVersionIsAppliedAtOnceAndKept) {
  // Stored and remote values differ on purpose, 3 against 2, so the result shows which one won.
  folder.Write("velmorant-abtest",
               Stored(Engine::Application::Version(), R"(["","GunParameterPattern_3","","","","","",""])"));
  fake->remoteValues = {{"TestGroup2", "GunParameterPattern_2"}};
  Start(fake);
  EXPECT_TRUE(provider->IsDataInitialized());
  RemoteConfig remoteConfig(firebase, &provider->ABTestGroup());
  // Already 3 before anything is released or initialised: loading the file applies the group.
  EXPECT_EQ(provider->ABTestGroup().GunParameterPattern(), 3);
  fake->ReleaseAll();  // the properties were set by the constructor: the events go as soon as analytics is ready
  EXPECT_EQ(fake->UserProperties()[1], (std::pair<std::string, std::string>{"test_group_2", "GunParameterPattern_3"}));
  EXPECT_EQ(fake->EventNames(), std::vector<std::string>{"app_open"});
  remoteConfig.Initialize();
  EXPECT_EQ(provider->ABTestGroup().GunParameterPattern(), 3);
}

TEST_F(RemoteConfigTest, AfterAnApplicationUpdateTheGroupIsReplaced) {
  const std::string values = R"(["","GunParameterPattern_2","","","","","",""])";
  // A version other than the running one. The group is ignored on loading, so the pattern stays at
  // its default of 1 until Initialize assigns the remote value.
  folder.Write("velmorant-abtest", Stored("0.0.9", values));
  fake->remoteValues = {{"TestGroup2", "GunParameterPattern_2"}};  // unchanged remotely
  Start(fake);
  EXPECT_FALSE(provider->IsDataInitialized());
  RemoteConfig remoteConfig(firebase, &provider->ABTestGroup());
  EXPECT_EQ(provider->ABTestGroup().GunParameterPattern(), 1) << "the old version's group is not applied";
  fake->ReleaseAll();
  // The fetch is complete, but the old group was not reported either, so without user properties
  // the events are still held.
  EXPECT_TRUE(fake->sent.empty());
  remoteConfig.Initialize();
  EXPECT_EQ(provider->ABTestGroup().GunParameterPattern(), 2);
  // The values are the same text as before; what changes in the file is the version, which makes
  // the group valid for the next start.
  EXPECT_EQ(SaveFile(), Stored(Engine::Application::Version(), values));
}

// Remote configuration from a local file through the local service: what reaches the group.
TEST_F(RemoteConfigTest, BadRemoteConfigurationFilesGiveTheDefaults) {
  struct Case {
    const char* what;
    std::string text;
    // True when the file cannot be used as a whole. A readable object with unusable values still
    // counts as a configuration, so the group is assigned from it and each property falls back to
    // its default.
    bool assignedEmpty;
  };
  // In the last row 99999999999 exceeds an int, and 1e40 and -1e39 lie outside the range of a
  // float, which ends near 3.4e38.
  const Case cases[] = {
      {"not JSON", "TestGroup2=GunParameterPattern_3", true},
      {"not an object", R"("GunParameterPattern_3")", true},
      {"a value of the wrong type", R"({"TestGroup2": 3, "TestGroup5": ["Bounce_0.5"]})", false},
      {"values too large for their property",
       R"({"TestGroup2": "GunParameterPattern_99999999999", "TestGroup5": "Bounce_1e40", "TestGroup8": "CameraZoomSpeed_-1e39"})",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ::Test::TempFolder own;
    // Each row is a fresh start. Without its own folder and a new provider it would find the group
    // stored or assigned by the row before, and Initialize would do nothing.
    Engine::Application::SetPersistentDataPath(own.Path());
    Game::ServiceLocator::Reset();
    provider = std::make_shared<ABTestDataProvider>();
    Sdk::LocalAnalyticsPlatform::Settings settings;
    settings.remoteConfigPath = own.Write("remote.json", c.text);
    ::Test::LogCapture log;
    Start(std::make_shared<Sdk::LocalAnalyticsPlatform>(settings));
    // Declared inside the loop, so it is gone before the next row replaces the provider whose
    // group it points to.
    RemoteConfig remoteConfig(firebase, &provider->ABTestGroup());
    // No frames run in this test, so the local platform's answers are delivered by hand, several
    // times because the start goes through more than one step.
    for (int i = 0; i < 3; ++i) Sdk::MainThreadQueue::DeliverPending();
    EXPECT_FALSE(remoteConfig.FirebaseRemoteConfigInitializing());
    remoteConfig.Initialize();
    EXPECT_EQ(log.Contains("Assign Empty TestGroup"), c.assignedEmpty);
    if (c.assignedEmpty) EXPECT_GE(log.Count(Engine::LogType::Error), 1);
    const Game::Data::ABTestGroup& group = provider->ABTestGroup();
    EXPECT_EQ(group.GunParameterPattern(), 1);
    EXPECT_FLOAT_EQ(group.Bounce(), 0.2f);
    EXPECT_FLOAT_EQ(group.CameraZoomSpeed(), 2);
    EXPECT_TRUE(provider->IsDataInitialized());
  }
}

}  // namespace
