/*
 * Takes test-group values through real files in a temporary folder: assigned, saved, and loaded by
 * a second provider as a later run would. The save path follows the application's persistent data
 * path, so that path has to be set before a provider loads or saves. A save from another version
 * is dropped, an unreadable one is moved aside with one logged error, and both leave the group
 * unassigned.
 */
#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "game/data/ABTestDataProvider.h"
#include "game/data/AbTestDefault.h"
#include "game/data/DummyABTestDataProvider.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using Game::Data::ABTestDataProvider;

class ABTestDataProviderTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::Application::SetPersistentDataPath(folder.Path()); }
  std::string SavePath() const { return folder.File("velmorant-abtest"); }
  // The exact text of a save made by the running version. The values are pasted in as raw JSON, so
  // the caller writes the brackets and quotes.
  std::string Stored(const std::string& values) const {
    return R"({"version":")" + Engine::Application::Version() + R"(","testGroupValues":)" + values + "}";
  }

  ::Test::TempFolder folder;
};

// Assigning fills the group but does not count as initialized; only Save, or a Load that finds a
// usable file, does.
TEST_F(ABTestDataProviderTest, SaveWritesTheVersionAndValuesAndLoadReadsThemBack) {
  ABTestDataProvider provider;
  provider.Load();
  EXPECT_EQ(ABTestDataProvider::abTestPath(), SavePath());
  EXPECT_FALSE(provider.IsDataInitialized());
  provider.ABTestGroup().AssignTestGroupValues({"LevelBundle_a", "", "GunBackMovePower_0.15", "", "", "", "", ""});
  EXPECT_FALSE(provider.IsDataInitialized()) << "assigned but not stored";
  provider.Save();
  EXPECT_EQ(::Test::TempFolder::Read(SavePath()),
            Stored(R"(["LevelBundle_a","","GunBackMovePower_0.15","","","","",""])"));
  EXPECT_TRUE(provider.IsDataInitialized());

  ABTestDataProvider next;
  next.Load();
  EXPECT_TRUE(next.IsDataInitialized());
  EXPECT_EQ(next.ABTestGroup().testGroupValues, provider.ABTestGroup().testGroupValues);
}

// The file is well formed and would load but for its version.
TEST_F(ABTestDataProviderTest, AGroupOfAnotherVersionIsCleared) {
  folder.Write("velmorant-abtest", R"({"version":"0.0.1","testGroupValues":["LevelBundle_a","","","","","","",""]})");
  ABTestDataProvider provider;
  provider.Load();
  EXPECT_FALSE(provider.ABTestGroup().TestGroupAssigned());
  EXPECT_FALSE(provider.IsDataInitialized());
}

TEST_F(ABTestDataProviderTest, ABadSaveIsKeptAsideLoggedAndGivesTheDefaults) {
  struct Case {
    const char* what;
    std::string content;
  };
  // The last case carries the running version and nine values for eight groups, so it is the count
  // that is refused.
  const Case cases[] = {
      {"torn", R"({"version":"0.1.0","testGroupVal)"},
      {"empty", ""},
      {"values of the wrong type", R"({"version":"0.1.0","testGroupValues":[1,2,3]})"},
      {"more values than test groups", Stored(R"(["","","","","","","","","LevelBundle_x"])")},
  };
  for (const Case& c : cases) {
    // A folder for each case, so that a file set aside by an earlier case cannot satisfy the last
    // check.
    SCOPED_TRACE(c.what);
    ::Test::TempFolder own;
    Engine::Application::SetPersistentDataPath(own.Path());
    own.Write("velmorant-abtest", c.content);
    ::Test::LogCapture log;
    ABTestDataProvider provider;
    provider.Load();
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1);
    EXPECT_FALSE(provider.ABTestGroup().TestGroupAssigned());
    EXPECT_EQ(provider.ABTestGroup().LevelBundle(), Game::Data::AbTestDefault::LevelBundle);
    EXPECT_FALSE(provider.IsDataInitialized());
    EXPECT_EQ(::Test::TempFolder::Read(own.File("velmorant-abtest.corrupt")), c.content) << "nothing is lost";
  }
}

TEST_F(ABTestDataProviderTest, TheDummyProviderIsReadyWithTheDefaultsAndStoresNothing) {
  ::Test::LogCapture log;
  // The message is logged by the constructor, so the capture has to be in place before this line.
  Game::Data::DummyABTestDataProvider provider;
  EXPECT_TRUE(log.Contains("Dummy AB TEST Group Initialized"));
  EXPECT_TRUE(provider.IsDataInitialized());
  provider.Load();
  provider.Save();
  EXPECT_FLOAT_EQ(provider.ABTestGroup().Bounce(), Game::Data::AbTestDefault::Bounce);
  EXPECT_FALSE(Engine::FileSystem::FileExists(SavePath()));
}

}  // namespace
