// Bullets: straight flight at the tuning record's speed, the 5-second lifetime, the stop rules
// by tag and type, the hit effect, and the order of the bullet's own reaction and the other
// listeners of one contact.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/bullets/Bullet.h"
#include "game/data/GameParameter.h"
#include "tests/game/support/CombatScene.h"

namespace {

using Engine::Vector3;
using Game::Bullet;
using Game::Data::BulletType;
using Game::Data::PersonType;

// A Ref to the game object is kept because the bullet is gone by the last check: the Ref then
// tests false, while the plain reference is not touched again.
TEST(BulletTest, FliesStraightAtBulletSpeedAndIsDestroyedFiveSecondsAfterItStarted) {
  ::Test::CombatScene s;
  // A climbing direction, so that both the height and the forward axis take part in the
  // straightness checks.
  const Vector3 forward = glm::normalize(Vector3(0, 0.6f, 0.8f));
  Bullet& bullet = s.MakeBullet(Vector3(0, 2, 0), forward, BulletType::Normal, false);
  Engine::Ref<Engine::GameObject> object(&bullet.gameObject());
  s.Step();
  EXPECT_NEAR(glm::length(bullet.Velocity()), Game::Data::GameParameter::Instance().BulletSpeed, 1e-3f);
  EXPECT_NEAR(glm::dot(glm::normalize(bullet.Velocity()), forward), 1, 1e-5f);

  // Stops just short of the 5 seconds, so that the object is still there to measure; the 0.2 s
  // further down then cross the limit. 4.9 s at 100 units a second make 490 units, and the
  // tolerance of 5 allows for 0.05 s of flight.
  s.StepSeconds(4.9);
  ASSERT_TRUE(object);
  const Vector3 travelled = bullet.transform().Position() - Vector3(0, 2, 0);
  EXPECT_NEAR(glm::dot(glm::normalize(travelled), forward), 1, 1e-4f);
  EXPECT_NEAR(glm::length(travelled), 490, 5);  // game time of the fixed steps so far x 100
  s.StepSeconds(0.2);
  EXPECT_FALSE(object) << "destroyed 5 s after its start";
}

// At a time scale of 0.05 one real second is 0.05 s of game time, which is 50 physics steps of
// 0.001 s. With the usual 0.02 s step it would be two or three steps of 2 units each, too coarse
// for the tolerance of 1.
TEST(BulletTest, SlowsDownWithTheShortenedPhysicsStepOfSlowMotion) {
  ::Test::CombatScene s;
  Bullet& bullet = s.MakeBullet(Vector3(0, 2, 0), Vector3(0, 0, 1), BulletType::Normal, false);
  s.Step();
  Engine::Time::SetTimeScale(0.05f);
  Engine::Time::SetFixedDeltaTime(0.001f);
  const float z0 = bullet.transform().Position().z;
  s.StepSeconds(1);
  // One real second at a twentieth of the speed: 5 units instead of 100.
  EXPECT_NEAR(bullet.transform().Position().z - z0, 5, 1.0f);
  // Both settings are static and would outlive this test. The check above is an EXPECT, which does
  // not return early, so they are put back even when it fails.
  Engine::Time::SetTimeScale(1);
  Engine::Time::SetFixedDeltaTime(0.02f);
}

// One row of the table below. Stopping and showing the hit effect are separate answers: a normal
// bullet stops at the finish box without an effect, and an explosive one shows its effect on an
// untagged wall and flies on.
struct StopCase {
  const char* target;  // a tag, or "Shielded" / "Person" for an enemy
  BulletType type;
  bool stops;
  bool hitEffect;
};

class BulletStopRules : public ::testing::TestWithParam<StopCase> {};

TEST_P(BulletStopRules, StopsAndShowsItsHitEffectByTagAndType) {
  const StopCase& c = GetParam();
  ::Test::CombatScene s;
  // As a std::string, so that the comparisons below compare text and not pointers.
  const std::string target = c.target;
  if (target == "Person" || target == "Shielded") {
    s.Slab("Untagged", -20, 100, 0, 4);  // floor on a layer of its own, out of the bullet's way
    s.MakeEnemy(Vector3(0, 0, 10), target == "Shielded" ? PersonType::Shield : PersonType::Dance);
  } else {
    s.Wall(target, 10);
  }
  s.Step();
  Bullet& bullet = s.MakeBullet(Vector3(0, 2, 0), Vector3(0, 0, 1), c.type, false);
  int contacts = 0;
  // Counts contacts so that a miss cannot pass for a rule: a normal bullet that never met the
  // person would also fly on without an effect.
  bullet.OnCollisionEnterStream().Subscribe([&] { ++contacts; }).AddTo(bullet);
  // 0.3 s at 100 units a second is 30 units. The target stands at z = 10, so a bullet that does
  // not stop is well past the 20 checked below.
  s.StepSeconds(0.3);
  ASSERT_GE(contacts, 1) << "the bullet met the target";
  EXPECT_EQ(bullet.IsStopped(), c.stops);
  EXPECT_EQ(bullet.hitFx->gameObject().ActiveSelf(), c.hitEffect);
  if (c.stops) {
    EXPECT_EQ(bullet.Velocity(), Vector3(0, 0, 0));
    // A stop leaves the bullet at the wall, not a step further: one fixed step of 0.02 s is 2
    // units of flight, and only half a unit past z = 10 is accepted.
    EXPECT_LT(bullet.transform().Position().z, 10.5f);
    EXPECT_FALSE(bullet.bulletModel->ActiveSelf());
    EXPECT_FALSE(bullet.sparkFX->IsEmitting());
    EXPECT_FLOAT_EQ(bullet.trail->Duration(), Bullet::STOPPED_TRAIL_DURATION);
  } else {
    EXPECT_GT(bullet.transform().Position().z, 20.0f) << "flew on";
    EXPECT_TRUE(bullet.bulletModel->ActiveSelf());
    EXPECT_TRUE(bullet.sparkFX->IsEmitting());
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, BulletStopRules,
                         ::testing::Values(StopCase{"Road", BulletType::Normal, true, true},
                                           StopCase{"Road", BulletType::Explosive, true, true},
                                           StopCase{"FinishBox", BulletType::Normal, true, false},
                                           StopCase{"FinishBox", BulletType::Explosive, true, true},
                                           StopCase{"Person", BulletType::Normal, false, false},
                                           StopCase{"Shielded", BulletType::Normal, true, false},
                                           StopCase{"Person", BulletType::Explosive, true, true},
                                           StopCase{"Untagged", BulletType::Normal, false, false},
                                           StopCase{"Untagged", BulletType::Explosive, false, true}),
                         [](const auto& info) {
                           // Test names must be unique, and no pair of target and type occurs
                           // twice in the table, so the two joined are enough, as in "RoadNormal".
                           return std::string(info.param.target) +
                                  (info.param.type == BulletType::Normal ? "Normal" : "Explosive");
                         });

// The flight is slanted on purpose: the effect has to follow the surface normal, here straight up,
// and not the reversed direction of the bullet.
TEST(BulletTest, HitEffectSitsAtTheContactWithItsUpAxisAlongTheNormal) {
  ::Test::CombatScene s;
  s.Road();
  Bullet& bullet = s.MakeBullet(Vector3(0, 3, 0), glm::normalize(Vector3(0, -1, 1)), BulletType::Normal, false);
  // Filled in by the listener during the steps; they hold a contact only once the bullet has met
  // the road, which the assertion on IsStopped establishes before they are read.
  Engine::Vector3 point, normal;
  bullet.OnCollisionEnterStream()
      .Subscribe([&](const Engine::Collision& c) {
        point = c.contacts.front().point;
        normal = c.contacts.front().normal;
      })
      .AddTo(bullet);
  s.StepSeconds(0.2);
  ASSERT_TRUE(bullet.IsStopped());
  const Engine::Transform& fx = bullet.hitFx->transform();
  EXPECT_NEAR(glm::length(fx.Position() - point), 0, 1e-4f);
  EXPECT_NEAR(point.y, 0, 0.02f);
  EXPECT_NEAR(glm::dot(fx.Up(), normal), 1, 1e-4f);
  EXPECT_NEAR(glm::dot(normal, Vector3(0, 1, 0)), 1, 1e-4f);
  EXPECT_TRUE(bullet.hitFx->IsPlaying());
}

TEST(BulletTest, AStoppedBulletStaysWhereItStoppedUntilItsLifetimeEnds) {
  ::Test::CombatScene s;
  s.Wall("FinishBox", 10);
  Bullet& bullet = s.MakeBullet(Vector3(0, 2, 0), Vector3(0, 0, 1), BulletType::Normal, false);
  Engine::Ref<Engine::GameObject> object(&bullet.gameObject());
  s.StepSeconds(0.5);
  ASSERT_TRUE(bullet.IsStopped());
  const Vector3 stoppedAt = bullet.transform().Position();
  // The wall is met after about 0.1 s. 0.5 + 4 = 4.5 s is still inside the lifetime, and the last
  // 0.6 s bring it to 5.1 s. The position is compared exactly, since a stopped bullet may not
  // drift at all.
  s.StepSeconds(4);
  ASSERT_TRUE(object);
  EXPECT_EQ(bullet.transform().Position(), stoppedAt);
  s.StepSeconds(0.6);
  EXPECT_FALSE(object);
}

TEST(BulletTest, OtherListenersOfAContactFindTheBulletAlreadyReacted) {
  ::Test::CombatScene s;
  s.Road();
  Bullet& bullet = s.MakeBullet(Vector3(0, 1, 0), glm::normalize(Vector3(0, -1, 1)), BulletType::Normal, false);
  // A list and not a flag, so that one comparison shows both that the contact was heard once and
  // that the bullet had already stopped by then.
  std::vector<bool> stoppedWhenHeard;
  bullet.OnCollisionEnterStream().Subscribe([&] { stoppedWhenHeard.push_back(bullet.IsStopped()); }).AddTo(bullet);
  s.StepSeconds(0.1);
  EXPECT_EQ(stoppedWhenHeard, std::vector<bool>{true});
}

}  // namespace
