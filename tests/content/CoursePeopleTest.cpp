// The people of a generated course face the gun's side: every one of them looks towards the
// start of the course, where the gun comes from, so that a shield bearer's shield meets the
// player's shot and a gunman aims in front of him.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "content/templates/EnemyTemplate.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Random.h"
#include "engine/streams/Subject.h"
#include "game/enemies/Enemy.h"
#include "tests/support/LevelPlay.h"

namespace {

using Engine::Vector3;
using Game::Enemy;

TEST(CoursePeople, EveryPersonFacesTheStartOfTheCourse) {
  struct Case {
    const char* bundle;
    int levels;  // the first levels of the bundle, by number from 0
  };
  const Case cases[] = {{"013-012LessEnemy", 6}, {"013-012", 20}, {"012-Short", 10}};
  for (const Case& c : cases) {
    for (int number = 0; number < c.levels; ++number) {
      for (std::uint64_t seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE(std::string(c.bundle) + " level " + std::to_string(number + 1) + " seed " + std::to_string(seed));
        ::Test::LevelFixture f;
        Game::Level* level = f.Generate(::Test::LevelFixture::BundleLevel(c.bundle, number), number, seed);
        int people = 0;
        for (const Engine::Ref<Enemy>& enemy : level->enemies) {
          if (!enemy) continue;
          ++people;
          const Vector3 forward = enemy->transform().Forward();
          EXPECT_GT(glm::dot(forward, Vector3(0, 0, -1)), 0.999f)
              << "a person at z = " << enemy->transform().Position().z << " looks along (" << forward.x << ", "
              << forward.y << ", " << forward.z << ")";
        }
        EXPECT_GT(people, 0) << "the course has people to look at";
      }
    }
  }
}

// The game's pistol, held still in front of a shield bearer of the game's own template on a
// generated course and pointing at its chest, fires; the shot is resolved as the game resolves
// it. The first bullet breaks the shield and the bearer stands; the next one kills.
TEST(CoursePeople, AShieldBearerBlocksThePlayersFirstShotAndFallsToTheNext) {
  ::Test::LevelFixture f(5);
  ::Test::LevelPlay play(f, std::make_shared<::Test::MemoryUserDataProvider>());
  Engine::Subject<Engine::Vector2> taps;
  ASSERT_NE(play.AddPlayer(taps.AsObservable()), nullptr);
  Game::LevelRandomParameter shieldsOnly = ::Test::LevelFixture::BundleLevel("013-012LessEnemy", 0);
  for (const Game::Data::PersonType kind : Game::Data::ENEMY_KINDS)
    shieldsOnly.SetAllowed(kind, kind == Game::Data::PersonType::Shield);
  Game::Level* level = f.Instantiate(shieldsOnly, 0);
  level->personPrefab = Engine::TemplateRef(Content::EnemyTemplate::PATH);
  Engine::Random::InitState(5);
  level->GenerateLevel();
  level->InitializeStream(play.player->FailStream(), play.player->PlayerPositionStream());
  play.manager->isInputEnabled = true;

  Enemy* bearer = nullptr;
  for (const Engine::Ref<Enemy>& enemy : level->enemies)
    if (enemy && !bearer) bearer = enemy.Get();
  ASSERT_NE(bearer, nullptr);
  for (int i = 0; i < 3; ++i) play.Step();
  ASSERT_TRUE(bearer->IsShielded());

  Game::Player& gun = *play.player;
  auto& body = *gun.GetComponent<Engine::Rigidbody>();
  int shieldBreaks = 0;
  bearer->OnShieldBreakStream().Subscribe([&] { ++shieldBreaks; });
  // Holds the gun 10 units before the bearer at its chest's height, muzzle along the course, and
  // taps; then steps until the bullet has had time to arrive (the tower in the line of fire
  // slows time down meanwhile) and time runs at its pace again.
  auto shoot = [&] {
    const Engine::BoxCollider& box = *bearer->BodyCollider();
    const Vector3 chest = bearer->transform().TransformPoint(box.Center());
    const Vector3 at = chest - Vector3(0, 0, 10);
    gun.transform().SetPositionAndRotation(at, Engine::Quaternion(1, 0, 0, 0));
    body.SetVelocity(Vector3(0));
    body.SetAngularVelocity(Vector3(0));
    play.Step();
    const int before = play.BulletsFired();
    taps.OnNext({0, 0});
    EXPECT_EQ(play.BulletsFired(), before + 1) << "the tap fired";
    for (int i = 0; i < 60 * 5 && !(i > 30 && Engine::Time::TimeScale() == 1); ++i) play.Step();
  };

  shoot();
  EXPECT_EQ(shieldBreaks, 1) << "the shield took the shot";
  EXPECT_FALSE(bearer->IsShielded());
  EXPECT_FALSE(bearer->IsDead()) << "the bearer stands";

  shoot();
  EXPECT_TRUE(bearer->IsDead()) << "the next shot kills";
  EXPECT_EQ(shieldBreaks, 1);
}

}  // namespace
