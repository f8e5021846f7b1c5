// Shots at enemies in a headless world: bullets pass through the enemies they kill, shields
// block from the front, explosions kill everyone in reach, headshots, the death sequence.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "game/data/GameParameter.h"
#include "tests/game/support/CombatScene.h"

namespace {

using Engine::Vector3;
using Game::Bullet;
using Game::Enemy;
using Game::HitReport;
using Game::Data::BulletType;
using Game::Data::PersonType;

// A bullet fired from behind the player's side (z < 0), slightly downwards, reaches the road
// at z = 40, behind enemies standing at z = 8, 16 and 24.
const Vector3 MUZZLE(0, 2, -4);
const Vector3 DOWNWARDS = glm::normalize(Vector3(0, -2, 44));

TEST(EnemyHitTest, ANormalBulletKillsThreeEnemiesInARowAndStopsAtTheRoad) {
  ::Test::CombatScene s;
  s.Road();
  std::vector<Enemy*> enemies;
  std::vector<std::shared_ptr<std::vector<HitReport>>> reports;
  for (float z : {8.0f, 16.0f, 24.0f}) {
    enemies.push_back(&s.MakeEnemy(Vector3(0, 0, z), PersonType::Dance));
    reports.push_back(s.Reports(*enemies.back()));
  }
  s.Step();
  Bullet& bullet = s.MakeBullet(MUZZLE, DOWNWARDS);
  s.StepSeconds(0.6);
  EXPECT_EQ(bullet.HitCount, 3);
  ASSERT_TRUE(bullet.IsStopped());
  EXPECT_NEAR(bullet.transform().Position().y, 0, 0.3f) << "stopped on the road";
  EXPECT_NEAR(bullet.transform().Position().z, 38, 1.5f);
  for (size_t i = 0; i < enemies.size(); ++i) {
    EXPECT_TRUE(enemies[i]->IsDead()) << i;
    ASSERT_EQ(reports[i]->size(), 1u) << i;
    const HitReport& r = reports[i]->front();
    EXPECT_EQ(r.kind, Game::HitKind::Enemy);
    EXPECT_EQ(r.shotInfo.bullet.Get(), &bullet);
    EXPECT_EQ(r.shotInfo.coinOrMultiplier, 100);
    EXPECT_FALSE(r.shotInfo.isHeadShot);
  }
}

TEST(EnemyHitTest, AShieldHitFromTheFrontStopsTheBulletAndBreaksTheShieldAndTheNextHitKills) {
  ::Test::CombatScene s;
  s.Road();
  Enemy& enemy = s.MakeEnemy(Vector3(0, 0, 8), PersonType::Shield);
  auto reports = s.Reports(enemy);
  int breaks = 0;
  enemy.OnShieldBreakStream().Subscribe([&] { ++breaks; }).AddTo(enemy);
  s.Step();
  ASSERT_TRUE(enemy.IsShielded());
  ASSERT_TRUE(enemy.enemyView->shield->ActiveSelf());

  Bullet& first = s.MakeBullet(MUZZLE, DOWNWARDS);
  s.StepSeconds(0.3);
  EXPECT_TRUE(first.IsStopped()) << "the shield was still up when the bullet looked";
  EXPECT_LT(first.transform().Position().z, 8.0f);
  EXPECT_EQ(first.HitCount, 0);
  EXPECT_FALSE(enemy.IsDead());
  EXPECT_FALSE(enemy.IsShielded());
  EXPECT_EQ(breaks, 1);
  EXPECT_TRUE(reports->empty());
  EXPECT_EQ(enemy.animated->CurrentState(0).name, "Shield_Impact");
  EXPECT_FALSE(enemy.enemyView->shield->ActiveSelf()) << "the view hid the broken shield";
  EXPECT_TRUE(enemy.enemyView->breakFx->gameObject().ActiveSelf());

  Bullet& second = s.MakeBullet(MUZZLE, DOWNWARDS);
  s.StepSeconds(0.3);
  EXPECT_TRUE(enemy.IsDead());
  EXPECT_EQ(second.HitCount, 1);
  EXPECT_FALSE(second.IsStopped() && second.transform().Position().z < 20) << "flew on through the kill";
  EXPECT_EQ(reports->size(), 1u);
  EXPECT_EQ(breaks, 1);
}

TEST(EnemyHitTest, AShieldBearerHitFromBehindDiesAtOnceWithoutAShieldBreak) {
  ::Test::CombatScene s;
  s.Road();
  Enemy& enemy = s.MakeEnemy(Vector3(0, 0, 8), PersonType::Shield, Vector3(0, 0, 1));  // back to the gun
  auto reports = s.Reports(enemy);
  int breaks = 0;
  enemy.OnShieldBreakStream().Subscribe([&] { ++breaks; }).AddTo(enemy);
  s.Step();
  Bullet& bullet = s.MakeBullet(MUZZLE, DOWNWARDS);
  s.StepSeconds(0.3);
  EXPECT_TRUE(enemy.IsDead());
  EXPECT_EQ(bullet.HitCount, 1);
  EXPECT_EQ(breaks, 0);
  EXPECT_EQ(reports->size(), 1u);
  EXPECT_TRUE(enemy.enemyView->shield->ActiveSelf());
}

TEST(EnemyHitTest, AnExplosiveBulletStopsAtTheFirstEnemyAndItsExplosionKillsEveryoneInReach) {
  ::Test::CombatScene s;
  s.Road();
  // The shield bearer faces the gun: its shield does not save it from an explosion.
  Enemy& shieldBearer = s.MakeEnemy(Vector3(0, 0, 8), PersonType::Shield);
  Enemy& near = s.MakeEnemy(Vector3(3, 0, 14), PersonType::Gun);
  Enemy& far = s.MakeEnemy(Vector3(0, 0, 40), PersonType::Dance);
  auto shieldReports = s.Reports(shieldBearer);
  auto nearReports = s.Reports(near);
  int breaks = 0;
  shieldBearer.OnShieldBreakStream().Subscribe([&] { ++breaks; }).AddTo(shieldBearer);
  s.Step();
  Bullet& bullet = s.MakeBullet(MUZZLE, Vector3(0, 0, 1), BulletType::Explosive);
  s.StepSeconds(0.3);
  EXPECT_TRUE(bullet.IsStopped());
  EXPECT_LT(bullet.transform().Position().z, 10.0f) << "at the first enemy";
  EXPECT_TRUE(bullet.hitFx->gameObject().ActiveSelf());
  EXPECT_EQ(s.explosions, 1);
  EXPECT_TRUE(shieldBearer.IsDead());
  EXPECT_TRUE(near.IsDead());
  EXPECT_FALSE(far.IsDead());
  EXPECT_EQ(bullet.HitCount, 2);
  EXPECT_EQ(breaks, 1) << "the shield breaks visibly";
  EXPECT_TRUE(shieldBearer.IsShielded()) << "an explosion leaves the flag as it was";
  EXPECT_FALSE(shieldBearer.enemyView->shield->ActiveSelf());
  ASSERT_EQ(shieldReports->size(), 1u);
  ASSERT_EQ(nearReports->size(), 1u);
  EXPECT_EQ(shieldReports->front().shotInfo.pos, shieldBearer.transform().Position());
  EXPECT_EQ(nearReports->front().shotInfo.pos, near.transform().Position());
  EXPECT_EQ(nearReports->front().shotInfo.coinOrMultiplier, 100);
}

TEST(EnemyHitTest, AHeadshotIsWorth300AtTheHeadsPositionButAnExplosionsHeadshotOnly100) {
  struct Case {
    BulletType type;
    int coins;
  };
  for (const Case c : {Case{BulletType::Normal, 300}, Case{BulletType::Explosive, 100}}) {
    ::Test::CombatScene s;
    s.Slab("Untagged", -20, 100, 0, 4);
    Enemy& enemy = s.MakeEnemy(Vector3(0, 0, 8), PersonType::Dance);
    auto reports = s.Reports(enemy);
    s.Step(2);
    // Level with the head, straight along +z: the ray from 10 units behind meets the head.
    Bullet& bullet =
        s.MakeBullet(Vector3(0, enemy.headCollider->transform().Position().y, -2), Vector3(0, 0, 1), c.type);
    s.StepSeconds(0.3);
    // The living model stopped moving at the death: this is where the head was.
    const Vector3 head = enemy.headCollider->transform().Position();
    ASSERT_EQ(reports->size(), 1u);
    const Game::ShotInfo& info = reports->front().shotInfo;
    EXPECT_TRUE(info.isHeadShot);
    EXPECT_EQ(info.coinOrMultiplier, c.coins);
    if (c.type == BulletType::Normal)
      EXPECT_NEAR(glm::length(info.pos - head), 0, 1e-3f);
    else
      EXPECT_EQ(info.pos, enemy.transform().Position());
    EXPECT_EQ(bullet.HitCount, 1);
  }
}

TEST(EnemyHitTest, ABodyShotBelowTheHeadIsWorth100AtTheHitPoint) {
  ::Test::CombatScene s;
  s.Road();
  Enemy& enemy = s.MakeEnemy(Vector3(0, 0, 8), PersonType::Dance);
  auto reports = s.Reports(enemy);
  Vector3 contact;
  s.Step(2);
  Bullet& bullet = s.MakeBullet(Vector3(0, 1, -2), Vector3(0, 0, 1));
  bullet.OnCollisionEnterStream()
      .Subscribe([&](const Engine::Collision& c) {
        if (c.gameObject->CompareTag("Person")) contact = c.contacts.front().point;
      })
      .AddTo(bullet);
  s.StepSeconds(0.3);
  ASSERT_EQ(reports->size(), 1u);
  EXPECT_FALSE(reports->front().shotInfo.isHeadShot);
  EXPECT_EQ(reports->front().shotInfo.coinOrMultiplier, 100);
  EXPECT_NEAR(glm::length(reports->front().shotInfo.pos - contact), 0, 1e-4f);
  EXPECT_TRUE(enemy.hitFx->gameObject().ActiveSelf());
  EXPECT_NEAR(glm::length(enemy.hitFx->transform().Position() - contact), 0, 1e-4f);
}

TEST(EnemyHitTest, ADeadEnemyIgnoresFurtherHits) {
  ::Test::CombatScene s;
  s.Road();
  Enemy& enemy = s.MakeEnemy(Vector3(0, 0, 8), PersonType::Dance);
  auto reports = s.Reports(enemy);
  s.Step();
  Bullet& a = s.MakeBullet(MUZZLE, DOWNWARDS, BulletType::Normal, false);
  Bullet& b = s.MakeBullet(MUZZLE, DOWNWARDS, BulletType::Explosive, false);
  enemy.Hit(a, Vector3(0, 2, 7), Vector3(0, 0, -1));
  enemy.Hit(a, Vector3(0, 2, 7), Vector3(0, 0, -1));
  enemy.HitExplode(b, Vector3(0, 2, 6), 10);
  enemy.HitExplode(b, Vector3(0, 2, 6), 10);
  s.Step();
  EXPECT_EQ(a.HitCount, 1);
  EXPECT_EQ(b.HitCount, 0);
  EXPECT_EQ(reports->size(), 1u);
}

// The death: at the hit the living model gives way to the ragdoll in the same pose; at the end
// of that frame the ragdoll is pushed and the hit published; 2 s later the ragdoll fades from
// its own colour for 1.5 s; then the enemy is gone.
class ProbeAfterPhysics : public Engine::Component {
 public:
  std::function<void()> probe;
  void Update() override {
    if (probe) probe();
  }
};

TEST(EnemyHitTest, DeathSwapsInTheRagdollPublishesAtTheEndOfTheFrameThenWaitsFadesAndIsDestroyed) {
  ::Test::CombatScene s;
  s.Road();
  Enemy& enemy = s.MakeEnemy(Vector3(0, 0, 8), PersonType::Dance);
  Engine::Ref<Engine::GameObject> object(&enemy.gameObject());
  auto reports = s.Reports(enemy);
  s.Step(3);
  const Engine::Transform& torso = *enemy.animated->FindNode("Torso");
  const Vector3 torsoAt = torso.Position();
  const Engine::Quaternion torsoTurn = torso.Rotation();

  Bullet& bullet = s.MakeBullet(MUZZLE, DOWNWARDS, BulletType::Normal, false);
  s.Step();
  enemy.Hit(bullet, Vector3(0, 3, 7), Vector3(0, 0, -1));
  EXPECT_TRUE(enemy.IsDead());
  EXPECT_TRUE(reports->empty()) << "not before the end of the frame";
  EXPECT_FALSE(enemy.animated->gameObject().ActiveSelf());
  EXPECT_FALSE(enemy.BodyCollider()->Enabled());
  EXPECT_FALSE(enemy.attackCollider->gameObject().ActiveSelf());
  ASSERT_TRUE(enemy.ragdoll->ActiveSelf());
  EXPECT_NEAR(glm::length(enemy.ragdollRoot->Position() - torsoAt), 0, 1e-4f) << "the ragdoll took the pose";
  EXPECT_NEAR(std::abs(glm::dot(enemy.ragdollRoot->Rotation(), torsoTurn)), 1, 1e-4f);

  // The report comes at the end of the next frame the routine sees; the bodies move away from
  // the hit point (z = 7, in front of the enemy), so along +z.
  s.Step();
  ASSERT_EQ(reports->size(), 1u);
  s.Step(10);
  EXPECT_GT(enemy.ragdollRoot->Position().z, torsoAt.z + 0.1f);

  const Engine::Color own = ::Test::CombatScene::RAGDOLL_COLOR;
  EXPECT_EQ(enemy.enemyView->RagdollColor(), own);
  s.StepSeconds(1.8);
  EXPECT_EQ(enemy.enemyView->RagdollColor(), own) << "2 s before the fade begins";
  s.StepSeconds(0.9);
  const Engine::Color midway = enemy.enemyView->RagdollColor();
  EXPECT_GT(midway.a, 0.05f);
  EXPECT_LT(midway.a, 0.95f);
  EXPECT_EQ(Vector3(midway), Vector3(own)) << "fades the ragdoll's own colour, not the tint";
  Engine::MaterialPropertyBlock block;
  enemy.enemyView->ragdollRenderers[1]->GetPropertyBlock(block);
  EXPECT_EQ(block.GetColor("_Color"), midway);
  ASSERT_TRUE(object);
  s.StepSeconds(1.0);
  EXPECT_FALSE(object) << "destroyed once the fade is done";
}

TEST(EnemyHitTest, TheHitIsPublishedInTheFrameOfTheContact) {
  ::Test::CombatScene s;
  s.Road();
  Enemy& enemy = s.MakeEnemy(Vector3(0, 0, 8), PersonType::Dance);
  auto reports = s.Reports(enemy);
  s.Step();
  s.MakeBullet(MUZZLE, DOWNWARDS);
  // Frame by frame: the report comes out in the same frame in which the enemy died.
  for (int i = 0; i < 30 && !enemy.IsDead(); ++i) s.Step();
  ASSERT_TRUE(enemy.IsDead());
  EXPECT_EQ(reports->size(), 1u);
}

TEST(EnemyHitTest, AnEnemyWhoseRagdollFallsOffTheRoadIsDestroyedAtOnce) {
  ::Test::CombatScene s;
  // No road: the ragdoll falls freely (the hit point is too far away to push it).
  Enemy& enemy = s.MakeEnemy(Vector3(0, 0, 8), PersonType::Dance);
  Engine::Ref<Engine::GameObject> object(&enemy.gameObject());
  s.Step();
  Bullet& bullet = s.MakeBullet(MUZZLE, DOWNWARDS, BulletType::Normal, false);
  enemy.Hit(bullet, Vector3(0, 40, 8), Vector3(0, 0, -1));
  double seconds = 0;
  while (object && seconds < 2) {
    s.Step();
    seconds += 1.0 / 60;
  }
  EXPECT_FALSE(object) << "gone before the 2 s wait is over";
}

}  // namespace
