// The whole game played by the bot's finger, as `velmorant --headless --bot` runs it: the
// consent window of a first start is accepted by a press on its button, levels are played and
// won, the coin overlay (after a level that banked coins) and the gun unlock overlay are tapped
// away, the coins are banked and saved (one save per win), and a second start over the same folder goes on from
// the saved level without asking for consent again.
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/bot/AutoPlayer.h"
#include "game/data/IUserDataProvider.h"
#include "game/flow/GameManager.h"
#include "game/level/Level.h"
#include "services/Gdpr.h"
#include "services/ServiceLocator.h"
#include "tests/support/BotGame.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

nlohmann::json SavedRecord(const ::Test::TempFolder& folder) {
  std::ifstream in(folder.File("velmorant-user"));
  std::stringstream text;
  text << in.rdbuf();
  return nlohmann::json::parse(text.str(), nullptr, false);
}

// Won levels whose line says they banked coins: only those show the coin overlay.
int WinsThatBankedCoins(const ::Test::LogCapture& log) {
  int wins = 0;
  for (const auto& entry : log.Entries()) {
    const std::size_t banked = entry.message.find(" coins banked");
    if (entry.message.starts_with("Bot: level ") && banked != std::string::npos) {
      const std::size_t comma = entry.message.rfind(", ", banked);
      wins += comma != std::string::npos && std::stoi(entry.message.substr(comma + 2)) > 0;
    }
  }
  return wins;
}

// Frames for a handful of levels with their screens: at most 90 s of game time each.
constexpr int FRAMES_PER_LEVEL = 60 * 90;

TEST(BotGame, PassesConsentPlaysLevelsAndBanksTheirCoinsAcrossStarts) {
  ::Test::TempFolder folder;
  ::Test::LogCapture log;
  int savedLevel = 0;
  int savedCoins = 0;
  {
    // Until level 5 loads: four levels won, the fourth followed by the unlock of the second gun.
    ::Test::BotGame game(folder.Path(), 11);
    // The record as the provider announces it: the one it holds now, then once per save.
    int announced = 0;
    auto provider = Game::ServiceLocator::Resolve<Game::Data::IUserDataProvider>();
    ASSERT_TRUE(provider);
    provider->OnDataUpdatedStream().Subscribe([&](const auto&) { ++announced; }).AddTo(*game.manager);
    const Game::AutoPlayer::Counts& counts = game.player->GetCounts();
    for (int frame = 0; frame < 8 * FRAMES_PER_LEVEL && !(counts.cleared == 4 && game.player->InLevel()); ++frame)
      game.world.Step();
    ASSERT_EQ(counts.cleared, 4) << "four levels were not won in time";
    EXPECT_EQ(counts.consentPresses, 1) << "the consent window is passed by one press on ACCEPT";
    EXPECT_TRUE(Game::Gdpr::Accepted());
    EXPECT_GE(WinsThatBankedCoins(log), 1);
    EXPECT_EQ(counts.coinPresses, WinsThatBankedCoins(log))
        << "the coin overlay of each won level that banked coins is tapped away";
    EXPECT_EQ(counts.unlockPresses, 1) << "the gun unlock overlay after level 4 is tapped away";
    EXPECT_EQ(counts.played, counts.cleared + counts.failed);
    EXPECT_EQ(counts.stuck, 0);
    EXPECT_GT(counts.gunTaps, 4 * 5);
    EXPECT_EQ(game.manager->CurrentLevelNumber(), counts.cleared) << "each win moves on one level";
    EXPECT_EQ(announced, 1 + counts.cleared) << "one save per win, its coins and its level together";

    const nlohmann::json saved = SavedRecord(folder);
    ASSERT_TRUE(saved.is_object()) << "the record is saved";
    savedLevel = saved.value("levelCompleteCount", -1);
    savedCoins = saved.value("coin", -1);
    EXPECT_EQ(savedLevel, counts.cleared);
    EXPECT_GT(savedCoins, 0) << "won levels bank their coins";
    EXPECT_TRUE(log.Contains("Bot: level 1 cleared in")) << "a line per level";
    EXPECT_TRUE(log.Contains("coins banked"));
  }
  {
    ::Test::BotGame again(folder.Path(), 12);
    ASSERT_TRUE(again.PlayLevels(1, FRAMES_PER_LEVEL));
    EXPECT_EQ(again.player->GetCounts().consentPresses, 0) << "consent is asked once";
    ASSERT_NE(again.manager->CurrentLevel(), nullptr);
    const int levelNow = again.manager->CurrentLevelNumber();
    EXPECT_EQ(levelNow, savedLevel + again.player->GetCounts().cleared) << "the second start goes on from the save";
    EXPECT_GE(SavedRecord(folder).value("coin", -1), savedCoins);
  }
  EXPECT_EQ(log.Count(Engine::LogType::Exception), 0);
  EXPECT_EQ(log.Count(Engine::LogType::Assert), 0);
}

}  // namespace
