// Hostile values from each outside source, played by the bot through the whole game for a few
// levels: remote configuration, the player's save file, the test group's save file and the
// developer console. Each once stopped the game for good (a level that never ended, a camera
// that never brought the gun on screen, coins and level numbers that wrapped) or could have.
// Whatever the values, the levels end, none by the progress watch (the ranges keep the game
// playable; the watch is the last resort), the saved coins and level never drop below what was
// there and never go negative.
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/platform/Application.h"
#include "kit/commanddebug/CommandManager.h"
#include "tests/support/BotGame.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

struct HostileCase {
  const char* name;
  /// The remote configuration's text; nullptr: none.
  const char* remoteConfig = nullptr;
  /// The player's save file "velmorant-user"; nullptr: a first start.
  const char* userSave = nullptr;
  /// The test group's eight strings, stored for this version in "velmorant-abtest"; nullptr: none.
  const char* storedGroup = nullptr;
  /// A console line typed once the first level has loaded; nullptr: none.
  const char* consoleLine = nullptr;
  /// The saved record afterwards holds at least these.
  int minLevel = 0;
  int minCoin = 0;
};

void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }

constexpr int LEVELS = 3;
// At most 90 s of game time a level with its screens, and the loading screen.
constexpr int FRAMES = 60 * 90 * (LEVELS + 1);

nlohmann::json Read(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return nlohmann::json::parse(text.str(), nullptr, false);
}

class HostileValuesTest : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileValuesTest, TheGameGoesOnAndKeepsWhatWasEarned) {
  const HostileCase& c = GetParam();
  ::Test::TempFolder folder;
  ::Test::LogCapture log;
  if (c.userSave) folder.Write("velmorant-user", c.userSave);
  if (c.storedGroup) {
    nlohmann::ordered_json group = {{"version", Engine::Application::Version()},
                                    {"testGroupValues", nlohmann::json::parse(c.storedGroup)}};
    folder.Write("velmorant-abtest", group.dump());
  }
  std::optional<std::string> remote;
  if (c.remoteConfig) remote = c.remoteConfig;
  ::Test::BotGame game(folder.Path(), 1, remote);

  if (c.consoleLine) {
    for (int frame = 0; frame < FRAMES && !game.player->InLevel(); ++frame) game.world.Step();
    auto* console = game.world->FindObjectOfType<Tavrel::CommandDebug::CommandManager>();
    ASSERT_NE(console, nullptr) << "a development build has the console in the game scene";
    console->ExecuteLine(c.consoleLine);
  }
  ASSERT_TRUE(game.PlayLevels(LEVELS, FRAMES)) << "the levels did not end in time";
  const Game::AutoPlayer::Counts& counts = game.player->GetCounts();
  EXPECT_EQ(counts.stuck, 0);
  EXPECT_EQ(game.manager->TimedOutAttempts(), 0) << "a level went on without progress until the watch ended it";
  EXPECT_EQ(log.Count(Engine::LogType::Exception), 0);
  EXPECT_EQ(log.Count(Engine::LogType::Assert), 0);

  const nlohmann::json saved = Read(folder.File("velmorant-user"));
  ASSERT_TRUE(saved.is_object());
  EXPECT_GE(saved.value("levelCompleteCount", -1), c.minLevel);
  EXPECT_GE(saved.value("coin", -1), c.minCoin);
}

constexpr int NEAR_TOP = 2147483000;
constexpr int TOP = 2147483647;

const HostileCase CASES[] = {
    // Remote configuration: the values that stopped the game, and the other numbers far out.
    {.name = "RecoilBack100", .remoteConfig = R"({"TestGroup3":"GunBackMovePower_100"})"},
    {.name = "RecoilBack1e10", .remoteConfig = R"({"TestGroup3":"GunBackMovePower_1e10"})"},
    {.name = "RecoilBack1e38", .remoteConfig = R"({"TestGroup3":"GunBackMovePower_1e38"})"},
    {.name = "RecoilBackNegative", .remoteConfig = R"({"TestGroup3":"GunBackMovePower_-1e38"})"},
    {.name = "ZoomSpeedMinus1", .remoteConfig = R"({"TestGroup8":"CameraZoomSpeed_-1"})"},
    {.name = "ZoomSpeedMinus3e38", .remoteConfig = R"({"TestGroup8":"CameraZoomSpeed_-3e38"})"},
    {.name = "ZoomSpeedZero", .remoteConfig = R"({"TestGroup8":"CameraZoomSpeed_0"})"},
    {.name = "Bounce1e10", .remoteConfig = R"({"TestGroup5":"Bounce_1e10"})"},
    {.name = "SmoothTime1e38", .remoteConfig = R"({"TestGroup6":"CameraSmoothTime_1e38"})"},
    {.name = "ZoomRangeFarOut", .remoteConfig = R"({"TestGroup4":"ZoomRange_1000,-1000"})"},
    {.name = "ZoomRangeInverted", .remoteConfig = R"({"TestGroup4":"ZoomRange_-1000,1000"})"},
    {.name = "UnlockLevelsAtTheEnds", .remoteConfig = R"({"TestGroup7":"GunUnlockLevels_0-0-2147483647"})"},
    {.name = "PatternAtTheBottom", .remoteConfig = R"({"TestGroup2":"GunParameterPattern_-2147483648"})"},
    {.name = "BundleOutsideTheAssets", .remoteConfig = R"({"TestGroup1":"LevelBundle_../../etc/passwd"})"},
    {.name = "EverythingAtOnce", .remoteConfig = R"({"TestGroup1":"LevelBundle_","TestGroup2":"GunParameterPattern_x",
                         "TestGroup3":"GunBackMovePower_1e38","TestGroup4":"ZoomRange_9,9",
                         "TestGroup5":"Bounce_1","TestGroup6":"CameraSmoothTime_0.5",
                         "TestGroup7":"GunUnlockLevels_1-1-1","TestGroup8":"CameraZoomSpeed_1e38"})"},
    // The player's save file.
    {.name = "CoinsNearTheTop",
     .userSave = R"({"levelCompleteCount":0,"coin":2147483000,"currentGunId":0,"purchasedGuns":[0]})",
     .minCoin = NEAR_TOP},
    {.name = "CoinsAtTheTop", .userSave = R"({"coin":2147483647})", .minCoin = TOP},
    {.name = "LevelNearTheTop", .userSave = R"({"levelCompleteCount":2147483645})", .minLevel = 2147483645},
    {.name = "LevelAtTheTop", .userSave = R"({"levelCompleteCount":2147483647})", .minLevel = TOP},
    {.name = "NegativeLevelAndCoins", .userSave = R"({"levelCompleteCount":-5,"coin":-2147483648})"},
    {.name = "GunThatIsNone", .userSave = R"({"currentGunId":-7,"purchasedGuns":[12,-1]})"},
    // The test group's save file: a stored group is applied again at every start.
    {.name = "StoredGroupOfTheWorstValues",
     .storedGroup = R"(["", "", "GunBackMovePower_1e10", "ZoomRange_1000,1000", "Bounce_1e10",
                        "CameraSmoothTime_1e38", "", "CameraZoomSpeed_-1"])"},
    {.name = "StoredGroupOfManyEntries",
     .storedGroup = R"(["", "", "", "", "", "", "", "CameraZoomSpeed_-3e38", "x", "y", "z", "", ""])"},
    // The developer console.
    {.name = "ConsoleCoinsToTheTop", .consoleLine = "c 2147483647", .minCoin = TOP},
    {.name = "ConsoleCoinsToTheBottom", .consoleLine = "c -2147483648"},
    // The command loads the last level; the level after a win is the one after the level the
    // game was on before the command.
    {.name = "ConsoleLastLevel", .consoleLine = "l 2147483647"},
    {.name = "CoinsNearTheTopThenConsole",
     .userSave = R"({"coin":2147483000})",
     .consoleLine = "c 2147483647",
     .minCoin = TOP},
};

INSTANTIATE_TEST_SUITE_P(EachSource, HostileValuesTest, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

}  // namespace
