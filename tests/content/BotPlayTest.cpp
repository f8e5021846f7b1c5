// The bot plays generated levels of the game's fallback bundle from the first tap to the goal
// box: an early level without holes, and later ones with holes, stairs and more people.
#include <string>

#include <gtest/gtest.h>

#include "game/level/LevelBundleLoader.h"
#include "tests/support/BotLevelRun.h"

namespace {

struct BotCase {
  int level;  // one-based, as the player counts
  std::uint64_t seed;
};

class BotPlay : public ::testing::TestWithParam<BotCase> {};

TEST_P(BotPlay, ClearsTheLevelShootingPeopleOnTheWay) {
  const BotCase& c = GetParam();
  const ::Test::BotRunResult r =
      ::Test::PlayLevelWithBot(Game::LevelBundleLoader::FALLBACK_BUNDLE, c.level - 1, c.seed);
  SCOPED_TRACE("after " + std::to_string(r.frames) + " frames and " + std::to_string(r.taps) + " taps, at " +
               std::to_string(r.progress * 100) + "%");
  EXPECT_FALSE(r.failed);
  EXPECT_TRUE(r.completed);
  EXPECT_GT(r.enemyHits, 0) << "the bot shoots the people on its muzzle's line";
  EXPECT_EQ(r.exceptions, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, BotPlay,
                         ::testing::Values(BotCase{1, 1}, BotCase{4, 2}, BotCase{8, 3}, BotCase{12, 1}, BotCase{20, 1}),
                         [](const auto& info) {
                           return "Level" + std::to_string(info.param.level) + "Seed" + std::to_string(info.param.seed);
                         });

}  // namespace
