// Level bundles: the game's bundles load, names from outside only ever pick an existing bundle,
// and the fallbacks hold when the asked-for bundle cannot be had.
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "game/level/LevelBundleLoader.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

using Game::LevelBundleLoader;

// The resource root is static and shared by every test in the process, and one test below moves it
// to a temporary folder, so it is set to the default both before and after each test.
class LevelBundleLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::Resources::SetRoot(Engine::Resources::DefaultRoot()); }
  void TearDown() override { Engine::Resources::SetRoot(Engine::Resources::DefaultRoot()); }
  ::Test::LogCapture log;
};

TEST_F(LevelBundleLoaderTest, TheGameBundlesLoadInOrder) {
  const auto names = LevelBundleLoader::BundleNames();
  EXPECT_NE(std::find(names.begin(), names.end(), "013-012LessEnemy"), names.end());
  EXPECT_GE(names.size(), 3u);
  for (const std::string& name : names) {
    auto bundle = LevelBundleLoader::Load(name);
    ASSERT_TRUE(bundle) << name;
    EXPECT_EQ(bundle->name, name);
    EXPECT_GE(bundle->Levels.size(), 10u) << name;
    EXPECT_EQ(bundle->LevelFor(0)->name, "Level01");
    // Both sides are pointers, so an index past the end must yield the last element itself, not an
    // equal copy.
    EXPECT_EQ(bundle->LevelFor(1000), &bundle->Levels.back()) << "past the end plays the last";
  }
  // Fewer enemies, level by level, than the bundle it is named after.
  auto normal = LevelBundleLoader::Load("013-012"), fewer = LevelBundleLoader::Load("013-012LessEnemy");
  ASSERT_TRUE(normal && fewer);
  // Has to stop the test on a mismatch, because the loop below uses one index for both lists.
  ASSERT_EQ(normal->Levels.size(), fewer->Levels.size());
  for (size_t i = 0; i < normal->Levels.size(); ++i) {
    EXPECT_LT(fewer->Levels[i].randomParameter.EnemyCountRange.y, normal->Levels[i].randomParameter.EnemyCountRange.y);
    EXPECT_EQ(fewer->Levels[i].randomParameter.LevelLengthRange, normal->Levels[i].randomParameter.LevelLengthRange);
  }
  EXPECT_EQ(log.Count(Engine::LogType::Error), 0);
  EXPECT_EQ(log.Count(Engine::LogType::Warning), 0);
}

TEST_F(LevelBundleLoaderTest, HostileNamesNeverReachAPath) {
  // The explicit length 9 keeps the embedded null and the x after it; without it the string would
  // end after seven characters and be the valid name 013-012. The entry with "/../" would lead
  // back to an existing bundle if joined to a path, so it must fail on its form. The last two hold
  // only letters and hyphens and must fail because no such bundle exists.
  const std::string names[] = {"",
                               "../GameParameter",
                               "..",
                               "013-012/../013-012",
                               "LevelBundles/013-012",
                               "/etc/passwd",
                               "\\013-012",
                               "C:\\bundles\\013-012",
                               ".013-012",
                               "013-012\n",
                               std::string("013-012\0x", 9),
                               "013-012.json",
                               "GameParameter",
                               "no-such-bundle"};
  for (const std::string& name : names) {
    // The log grows through the loop, so the count is taken anew for each name; otherwise one
    // early warning would satisfy the check for all later names.
    const int warnings = log.Count(Engine::LogType::Warning);
    EXPECT_FALSE(LevelBundleLoader::Load(name)) << name;
    EXPECT_GT(log.Count(Engine::LogType::Warning), warnings) << name;
  }
  for (const auto& entry : log.Entries())
    for (const char c : entry.message) EXPECT_FALSE(c == '\n' || c == '\0') << "names are logged printable";
  // Outer spaces make a name unacceptable here; trimming them is left to Choose.
  EXPECT_FALSE(LevelBundleLoader::IsPlainName(" 013-012"));
  EXPECT_TRUE(LevelBundleLoader::IsPlainName("013-012LessEnemy"));
}

TEST_F(LevelBundleLoaderTest, ChooseTrimsThenFallsBack) {
  EXPECT_EQ(LevelBundleLoader::Choose("  013-012 \t")->name, "013-012");
  // Read before the loop, whose names do add warnings: trimming alone must not be reported.
  EXPECT_EQ(log.Count(Engine::LogType::Warning), 0);
  for (const char* name : {"../GameParameter", "missing", ""}) {
    auto bundle = LevelBundleLoader::Choose(name);
    ASSERT_TRUE(bundle) << name;
    EXPECT_EQ(bundle->name, LevelBundleLoader::FALLBACK_BUNDLE) << name;
  }
  EXPECT_GE(log.Count(Engine::LogType::Warning), 3);
}

TEST_F(LevelBundleLoaderTest, WithoutTheFallbackOneBundleIsDrawnAndNoneIsAnError) {
  ::Test::TempFolder folder;
  Engine::Resources::SetRoot(folder.Path());
  // The folder is still empty, so there is neither the asked-for bundle, nor the fallback, nor one
  // to draw.
  EXPECT_FALSE(LevelBundleLoader::Choose("013-012"));
  EXPECT_EQ(log.Count(Engine::LogType::Error), 1);

  std::filesystem::create_directories(folder.Path() + "/LevelBundles");
  for (const char* name : {"A", "B"}) {
    // The temporary stream closes at the end of the statement, so the file is complete before
    // Choose reads it.
    std::ofstream(folder.Path() + "/LevelBundles/" + name + ".json")
        << R"({"Levels": [{"template": "Levels/Level", "randomParameter": {"LevelLengthRange": [5, 6]}}]})";
  }
  // Levels is a string instead of a list, so this file must be left out of the draw.
  std::ofstream(folder.Path() + "/LevelBundles/Broken.json") << R"({"Levels": "none"})";
  bool seen[2] = {false, false};
  // Fixed seeds make the draws repeatable; sixteen of them give both bundles ample chance to
  // appear.
  for (std::uint64_t seed = 1; seed <= 16; ++seed) {
    ::Test::TestWorld world(1.0 / 60.0, seed);
    auto bundle = LevelBundleLoader::Choose("missing");
    ASSERT_TRUE(bundle);
    ASSERT_TRUE(bundle->name == "A" || bundle->name == "B") << bundle->name;
    // The comparison serves as the index: false marks slot 0 for A, true marks slot 1 for B.
    seen[bundle->name == "B"] = true;
    EXPECT_EQ(bundle->Levels[0].randomParameter.LevelLengthRange, (Game::IntRange{5, 6}));
  }
  EXPECT_TRUE(seen[0] && seen[1]) << "the draw covers every loadable bundle";
}

TEST_F(LevelBundleLoaderTest, BadEntriesAreReportedAndLeftOut) {
  std::vector<std::string> problems;
  const auto json = nlohmann::ordered_json::parse(R"({"Levels": [
      {"name": "Good", "template": "Levels/Level", "isRandom": "yes",
       "randomParameter": {"EnemyCountRange": [1], "ChangeHeightPercentage": "high", "GunEnemyExist": 0}},
      {"name": "NoTemplate"},
      7]})");
  auto bundle = Game::LevelBundle::FromJson("T", json, problems);
  ASSERT_TRUE(bundle);
  ASSERT_EQ(bundle->Levels.size(), 1u);
  EXPECT_TRUE(bundle->Levels[0].isRandom);
  EXPECT_EQ(bundle->Levels[0].randomParameter.EnemyCountRange, (Game::IntRange{3, 5}));
  EXPECT_TRUE(bundle->Levels[0].randomParameter.Allows(Game::Data::PersonType::Gun));
  // Four wrong values in Good (isRandom, EnemyCountRange, ChangeHeightPercentage, GunEnemyExist),
  // one entry without a template and one that is not an object make six.
  EXPECT_EQ(problems.size(), 6u);
  problems.clear();
  EXPECT_FALSE(Game::LevelBundle::FromJson("T", nlohmann::ordered_json::parse(R"({"Levels": []})"), problems));
  EXPECT_FALSE(problems.empty());
}

}  // namespace
