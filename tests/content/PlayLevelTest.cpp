// A generated level played from the first tap to a goal-box hit: the pistol of the game's
// templates flown by a simple automatic tapper, its shots resolved by the game manager, the coins
// counted by the level coin manager. The wiring is the game scene's (player streams to the shot
// resolution, the level to the player: tests/support/LevelPlay.h; the coin manager to the
// level), made here by hand.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/streams/Subject.h"
#include "game/coins/LevelCoinManager.h"
#include "game/level/GoalBoxesController.h"
#include "tests/support/LevelPlay.h"

namespace {

using Engine::Vector3;

TEST(PlayLevel, FromTheFirstTapToTheGoalBox) {
  ::Test::LevelFixture f(3);
  auto record = std::make_shared<::Test::MemoryUserDataProvider>();
  record->data.coin = 250;
  ::Test::LevelPlay play(f, record);
  Engine::World& world = *f.world;
  auto& coins = world.CreateGameObject("LevelCoinManager").AddComponent<Game::LevelCoinManager>();
  coins.levelRoot = &play.levelRoot->transform();
  coins.getCoinEffectPrefab = Engine::TemplateRef("Prefabs/CoinGetEffect");
  Engine::Subject<Game::Level*> loads, fails;
  coins.InitializeStream(loads.AsObservable(), fails.AsObservable());

  // The player, and the level: the first level of the fallback bundle (no holes), generated
  // from the seed. The flight is chaotic and the tapper simple: it clears about 8 in 10 of these
  // levels; the one of seed 3 is lost at the side of the road after a last-bit difference in a
  // hit grows.
  Engine::Subject<Engine::Vector2> taps;
  ASSERT_NE(play.AddPlayer(taps.AsObservable()), nullptr);
  Game::Player& player = *play.player;
  coins.SetPlayerTransform(player);
  auto& body = *player.GetComponent<Engine::Rigidbody>();
  Game::Level* level = play.AddLevel("013-012LessEnemy", 0, 4);
  ASSERT_NE(level, nullptr);
  std::vector<Game::HitReport> hits;
  level->OnHitStream().Subscribe([&](const Game::HitReport& r) { hits.push_back(r); });
  loads.OnNext(level);
  const Vector3 tower = level->goalBoxesController->transform().Position();

  // A tapper: across the course, tap when the muzzle points back and down (the recoil throws the
  // gun forward and up) or at a person; near the tower, tap when the muzzle's line meets a box.
  auto& physics = world.GetSystem<Engine::PhysicsWorld>();
  auto lineMeets = [&](const char* tag) {
    const Vector3 from = player.transform().Position();
    for (const auto& hit : physics.RaycastAll(from, player.transform().Forward(), 150))
      if (hit.gameObject && hit.gameObject->CompareTag(tag)) return true;
    return false;
  };
  int sinceTap = 1000, frames = 0;
  for (; frames < 60 * 90 && !play.Completed() && !play.Failed(); ++frames) {
    const Vector3 at = player.transform().Position();
    const Vector3 forward = player.transform().Forward();
    const bool nearTower = tower.z - at.z < 45;
    bool tap = false;
    const bool resting = glm::length(body.Velocity()) < 1.5f;
    if (sinceTap > 8 && Engine::Time::TimeScale() >= 1) {
      if (resting && sinceTap > 30)
        tap = true;  // lying on the road: a shot throws it up
      else if (nearTower)
        tap = lineMeets("FinishBox") || (forward.z < -0.5f && at.y < tower.y + 12);
      else
        tap = (forward.z < -0.35f && forward.y < 0.2f) || (at.y < 8 && forward.y < -0.5f) || lineMeets("Person");
    }
    if (tap) {
      taps.OnNext(Engine::Vector2(270, 480));
      sinceTap = 0;
    }
    ++sinceTap;
    play.Step();
  }
  SCOPED_TRACE("after " + std::to_string(frames) + " frames, " + std::to_string(play.BulletsFired()) +
               " bullets, at z " + std::to_string(player.transform().Position().z) + " of a tower at z " +
               std::to_string(tower.z));
  ASSERT_FALSE(play.Failed());
  ASSERT_TRUE(play.Completed()) << "the level ends at the goal box";
  EXPECT_FLOAT_EQ(level->CompletePercentage(), 1.0f);
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.back().kind, Game::HitKind::GoalBox);
  int enemyCoins = 0;
  for (const auto& h : hits)
    if (h.kind == Game::HitKind::Enemy) enemyCoins += h.shotInfo.coinOrMultiplier;
  EXPECT_GT(enemyCoins, 0) << "the tapper shoots the people in its line";
  EXPECT_EQ(coins.TotalCoinInLevel(), enemyCoins);
  EXPECT_EQ(coins.GoalMultiplier(), hits.back().shotInfo.coinOrMultiplier);
  EXPECT_GE(coins.GoalMultiplier(), 2);
  EXPECT_EQ(coins.Coin(), 250 + enemyCoins);
  EXPECT_EQ(f.log.Count(Engine::LogType::Exception), 0);
}

}  // namespace
