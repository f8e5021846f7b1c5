// Level coins: counting enemy hits, the total and multiplier fixed by the goal box, the reset on
// failure, and the coin burst with its coins flying into a moving target.
#include <memory>

#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "engine/streams/Subject.h"
#include "game/bullets/Bullet.h"
#include "game/coins/CoinGetEffect.h"
#include "game/coins/LevelCoinManager.h"
#include "game/data/IUserDataProvider.h"
#include "game/level/GoalBox.h"
#include "game/level/GoalBoxesController.h"
#include "services/ServiceLocator.h"
#include "tests/content/LevelFixture.h"
#include "tests/support/MemoryUserDataProvider.h"

namespace {

using Engine::Vector3;

class LevelCoinsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = std::make_shared<::Test::MemoryUserDataProvider>();
    saved->data.coin = 1000;
    Game::ServiceLocator::Register<Game::Data::IUserDataProvider>(saved);
    Engine::GameObject& root = f.world->CreateGameObject("CoinManager");
    manager = &root.AddComponent<Game::LevelCoinManager>();
    manager->levelRoot = &f.world->CreateGameObject("Effects").transform();
    manager->getCoinEffectPrefab = Engine::TemplateRef("Prefabs/CoinGetEffect");
    manager->InitializeStream(loads.AsObservable(), fails.AsObservable());
    target = &f.world->CreateGameObject("Player").transform();
    manager->SetPlayerTransform(target);
  }
  void TearDown() override { Game::ServiceLocator::Reset(); }

  // A level with enemies on segments 3, 4 and 5 of a flat road, loaded and started. No shield
  // bearers: they face the shots from the start of the course and would block them.
  Game::Level* LoadLevel() {
    Game::LevelRandomParameter p;
    p.SetAllowed(Game::Data::PersonType::Shield, false);
    p.LevelLengthRange = {10, 11};
    p.HoleLengthRange = {-1, -1};
    p.ChangeHeightPercentage = 0;
    p.EnemyCountRange = {0, 0};
    Game::Level* level = f.Generate(p, 5, 1);
    for (int i : {3, 4, 5}) level->SpawnEnemy(i);
    loads.OnNext(level);
    f.world.Step(3);
    return level;
  }
  // A normal bullet that hits `enemy`, in the head or in the body.
  void Shoot(Game::Enemy& enemy, bool head) {
    Engine::GameObject& object = f.world->CreateGameObject("Bullet");
    object.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
    auto& bullet = object.AddComponent<Game::Bullet>();
    const Vector3 aim = head ? enemy.headCollider->transform().Position() : enemy.transform().Position();
    object.transform().SetPosition(aim - Vector3(0, 0, 2));
    enemy.Hit(bullet, aim, Vector3(0, 0, -1));
    f.world.Step(1);
  }

  ::Test::LevelFixture f;
  std::shared_ptr<::Test::MemoryUserDataProvider> saved;
  Game::LevelCoinManager* manager = nullptr;
  Engine::Transform* target = nullptr;
  Engine::Subject<Game::Level*> loads;
  Engine::Subject<Game::Level*> fails;
};

TEST_F(LevelCoinsTest, EnemyCoinsTimesTheGoalBoxMultiplier) {
  Game::Level* level = LoadLevel();
  EXPECT_EQ(manager->StartingCoin(), 1000);
  Shoot(*level->enemies[3], false);
  Shoot(*level->enemies[4], true);
  Shoot(*level->enemies[5], false);
  // A body hit earns 100 and a headshot 300: 1000 + 100 + 300 + 100 = 1500.
  EXPECT_EQ(manager->Coin(), 1500);
  EXPECT_EQ(manager->TotalCoinInLevel(), 0) << "fixed only by the goal box";
  for (const auto& box : level->goalBoxesController->GoalBoxes())
    if (box->Index() == 3) box->Hit(box->transform().Position());  // multiplier 5
  // The total is the sum of the enemy coins alone, 500. The multiplier is kept beside it and is
  // not worked into it.
  EXPECT_EQ(manager->TotalCoinInLevel(), 500);
  EXPECT_EQ(manager->GoalMultiplier(), 5);
  EXPECT_EQ(saved->data.coin, 1000) << "banking is the overlay's job";
  EXPECT_EQ(f.world->FindObjectsOfType<Game::CoinGetEffect>().size(), 3u) << "one burst per coin-earning hit";
}

TEST_F(LevelCoinsTest, AFailureDropsTheAttemptsCoins) {
  Game::Level* level = LoadLevel();
  Shoot(*level->enemies[3], false);
  EXPECT_EQ(manager->Coin(), 1100);
  fails.OnNext(level);
  EXPECT_EQ(manager->Coin(), 1000);
  saved->data.coin = 1200;  // the reload starts again from the saved balance
  Game::Level* again = LoadLevel();
  EXPECT_EQ(manager->StartingCoin(), 1200);
  Shoot(*again->enemies[4], false);
  for (const auto& box : again->goalBoxesController->GoalBoxes())
    if (box->Index() == 0) box->Hit(box->transform().Position());
  // Only the hit of the second attempt counts; the 100 coins from before the failure would have
  // made this 200.
  EXPECT_EQ(manager->TotalCoinInLevel(), 100);
  EXPECT_EQ(manager->GoalMultiplier(), 2);
}

TEST_F(LevelCoinsTest, BurstsUseAllCoinsForAHeadshotAndFollowTheTarget) {
  EXPECT_EQ(Game::CoinGetEffect::ActiveCoinCount(9, true), 9);
  // A normal hit shows a third of the coins, rounded down: both 9 and 10 give 3.
  EXPECT_EQ(Game::CoinGetEffect::ActiveCoinCount(9, false), 3);
  EXPECT_EQ(Game::CoinGetEffect::ActiveCoinCount(10, false), 3);

  Game::Level* level = LoadLevel();
  Shoot(*level->enemies[4], true);
  Shoot(*level->enemies[5], false);
  auto effects = f.world->FindObjectsOfType<Game::CoinGetEffect>();
  ASSERT_EQ(effects.size(), 2u);
  EXPECT_EQ(effects[0]->ActiveCount(), 9);
  EXPECT_EQ(effects[1]->ActiveCount(), 3);
  int active = 0;
  // Counts the coin objects that are really switched on, so that ActiveCount is checked against
  // the scene and not only against itself.
  for (const auto& coin : effects[1]->coins) active += coin->gameObject().ActiveSelf() ? 1 : 0;
  EXPECT_EQ(active, 3);
  // A Ref turns false once its object is destroyed, which the checks below depend on. The plain
  // pointer in effects would be left dangling.
  Engine::Ref<Game::CoinGetEffect> burst = effects[1];
  // The floor lies on the road below the hit (found by the ray), not 2 units under it.
  EXPECT_NEAR(burst->colliderPlane->Position().y, 0, 1e-3f);

  f.world.StepSeconds(1.0);  // bouncing: the coins stay near the hit
  EXPECT_LT(glm::distance(burst->coins[0]->transform().Position(), burst->transform().Position()), 15);
  target->SetPosition(Vector3(0, 20, 80));
  f.world.StepSeconds(1.2);  // lifted, then flying: moving the target moves the goal
  ASSERT_TRUE(burst);
  target->SetPosition(Vector3(3, 25, 90));
  f.world.StepSeconds(0.15);
  ASSERT_TRUE(burst);
  EXPECT_GT(burst->Progress(), 0.01f);
  // A copy of the position, taken after the target's last move. A tenth of a second later the coin
  // must be nearer to the new place, which shows that the flight follows the target.
  const Vector3 start = burst->coins[0]->transform().Position();
  f.world.StepSeconds(0.1);
  ASSERT_TRUE(burst);
  EXPECT_LT(glm::distance(burst->coins[0]->transform().Position(), Vector3(3, 25, 90)),
            glm::distance(start, Vector3(3, 25, 90)));
  f.world.StepSeconds(0.4);
  EXPECT_FALSE(burst) << "a burst removes itself once its coins arrived";
}

}  // namespace
