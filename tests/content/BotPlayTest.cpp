// The bot plays generated levels of the game's fallback bundle from the first tap to the goal
// box: an early level without holes, and later ones with holes, stairs and more people. And it
// carries the gun over a single hole of a course built by hand.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "content/ContentTemplates.h"
#include "engine/resources/Templates.h"
#include "game/level/LevelBundleLoader.h"
#include "tests/support/BotLevelRun.h"
#include "tests/support/FlightFixture.h"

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

// In the game a tap goes through the screen: the pointer is sampled on the next frame and the
// touch service takes the tap on its release, so it reaches the gun two frames after the bot made
// it. The bot learns the lag from the shots it sees and plans its taps for when they arrive.
TEST(BotPlayTapsLate, ClearsLaterLevelsWhenItsTapsReachTheGunTwoFramesLate) {
  int cleared = 0, runs = 0, exceptions = 0;
  std::string lost;
  for (int level = 14; level <= 17; ++level)
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
      const ::Test::BotRunResult r =
          ::Test::PlayLevelWithBot(Game::LevelBundleLoader::FALLBACK_BUNDLE, level - 1, seed, 120, 2);
      ++runs;
      cleared += r.completed;
      exceptions += r.exceptions;
      if (!r.completed) lost += " level " + std::to_string(level) + " seed " + std::to_string(seed) + ";";
    }
  EXPECT_GE(cleared, runs - 2) << "lost:" << lost;
  EXPECT_EQ(exceptions, 0);
}

// The bot listens to its gun's shots; a gun that fires after its bot is gone reaches no bot.
TEST(BotLifetime, AGunThatFiresAfterItsBotIsGoneReachesNoBot) {
  Content::ContentTemplates::RegisterAll();
  ::Test::FlightFixture f;
  Engine::GameObject* root = Engine::Templates::Instantiate("Prefabs/Player_Pistol");
  ASSERT_NE(root, nullptr);
  Game::Player& player = *root->GetComponent<Game::Player>();
  Engine::Subject<Engine::Vector2> taps;
  Engine::Subject<Engine::Unit> never;
  player.InitializeStream(taps.AsObservable(), never.AsObservable());
  Engine::GameObject& botObject = f.world->CreateGameObject("Bot");
  botObject.AddComponent<Game::Bot>().Drive(player, {0, 0, 200});
  f.Step();
  f.world->Destroy(botObject);
  f.Step();
  int shots = 0;
  player.BulletShotStream().Subscribe([&](const Game::BulletArray&) { ++shots; });
  taps.OnNext({270, 480});
  f.Step();
  EXPECT_EQ(shots, 1);
}

// A gun thrown by a huge recoil or bounce: the bot's predictions reach places that are far off
// the course, infinite or not a number, which no index of its course profile can hold; it goes
// on looking and tapping without turning them into integers or looping over them for ever.
TEST(BotFarOffTheCourse, KeepsPlanningWhereverTheGunIs) {
  struct Case {
    const char* name;
    Engine::Vector3 position;
    Engine::Vector3 velocity;
  };
  const Case cases[] = {
      {"far along", {0, 20, 1e10f}, {0, 0, 10}},
      {"far back", {0, 20, -1e10f}, {0, 0, -10}},
      {"flying off at a huge speed", {0, 20, 0}, {0, 1e30f, 1e30f}},
      {"at the largest speed", {0, 20, 0}, {0, 0, 3e38f}},
  };
  Content::ContentTemplates::RegisterAll();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ::Test::FlightFixture f;
    Engine::Screen::SetSize(540, 960);
    f.Box("Road", {0, -1.5f, 40}, {8, 3, 100});
    Engine::GameObject* root = Engine::Templates::Instantiate("Prefabs/Player_Pistol");
    ASSERT_NE(root, nullptr);
    Game::Player& player = *root->GetComponent<Game::Player>();
    auto& bot = f.world->CreateGameObject("Bot").AddComponent<Game::Bot>();
    Engine::Subject<Engine::Unit> never;
    player.InitializeStream(bot.TapStream(), never.AsObservable());
    bot.Drive(player, {0, 0, 200});
    f.Step();  // the course is measured
    root->transform().SetPosition(c.position);
    auto* body = root->GetComponent<Engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    for (int frame = 0; frame < 30; ++frame) {
      body->SetVelocity(c.velocity);
      f.Step();  // returns: no endless loop (and the sanitizers see no cast of infinity)
    }
  }
}

struct HoleCase {
  const char* name;
  float holeLength;  // from z = 10
  float farHeight;   // the road's top after the hole (the near road's is 0)
  float startHeight;
};

class BotOverAHole : public ::testing::TestWithParam<HoleCase> {};

// The gun drops towards a short road that ends at a hole, with more road after it; the bot must
// not let it fall into the hole nor into the face of a higher far side.
TEST_P(BotOverAHole, CarriesTheGunAcrossWithoutFalling) {
  const HoleCase& c = GetParam();
  Content::ContentTemplates::RegisterAll();
  ::Test::FlightFixture f;
  Engine::Screen::SetSize(540, 960);
  constexpr float WIDTH = 8, NEAR_END = 10, DEPTH = 3;
  const float farStart = NEAR_END + c.holeLength;
  f.Box("Road", {0, -DEPTH / 2, (NEAR_END - 20) / 2}, {WIDTH, DEPTH, NEAR_END + 20});
  f.Box("Road", {0, c.farHeight - 50, farStart + 40}, {WIDTH, 100, 80});
  f.Box("Sea", {0, -30, NEAR_END + c.holeLength / 2}, {40, 20, c.holeLength}, true);

  Engine::GameObject* root = Engine::Templates::Instantiate("Prefabs/Player_Pistol");
  ASSERT_NE(root, nullptr);
  Game::Player& player = *root->GetComponent<Game::Player>();
  // Low over the near road, falling and tumbling, with the hole a few units ahead.
  root->transform().SetPosition({0, c.startHeight, 0});
  auto& bot = f.world->CreateGameObject("Bot").AddComponent<Game::Bot>();
  Engine::Subject<Engine::Unit> never;
  player.InitializeStream(bot.TapStream(), never.AsObservable());
  bool fell = false;
  player.FailStream().Subscribe([&] { fell = true; });
  bot.Drive(player, {0, c.farHeight, farStart + 200});

  float lowest = 1000;
  int frames = 0;
  for (; frames < 20 * 50 && !fell && player.transform().Position().z < farStart + 10; ++frames) {
    f.Step();
    const Engine::Vector3 at = player.transform().Position();
    if (at.z > NEAR_END && at.z < farStart) lowest = std::min(lowest, at.y);
  }
  SCOPED_TRACE("after " + std::to_string(frames) + " frames and " + std::to_string(bot.TapCount()) +
               " taps, lowest over the hole " + std::to_string(lowest));
  EXPECT_FALSE(fell);
  EXPECT_GE(player.transform().Position().z, farStart + 10) << "it reaches the far side";
  EXPECT_GT(lowest, 0) << "it never drops below the near edge over the hole";
}

INSTANTIATE_TEST_SUITE_P(Holes, BotOverAHole,
                         ::testing::Values(HoleCase{"Short", 20, 0, 4}, HoleCase{"Long", 40, 0, 4},
                                           HoleCase{"LongUpToHigherRoad", 40, 10, 4}, HoleCase{"UpToAStep", 20, 20, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
