// A living enemy: size and tint, the kinds with their props and animation states, gunmen's
// aim, the swordsman's blade window, the body box, a kind out of range, the pose copy.
#include <set>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/streams/Subject.h"
#include "game/data/GameParameter.h"
#include "game/enemies/Enemy.h"
#include "tests/game/support/CombatScene.h"
#include "tests/support/LogCapture.h"

namespace {

using Engine::Vector3;
using Game::Enemy;
using Game::Data::GameParameter;
using Game::Data::PersonType;

// No step runs in this test, so scale and tint must already be in place when MakeEnemy returns.
// Both are looked up with the same index k: an enemy with k = 1 must have EnemySizes[1] and
// EnemyColors[1], which is why the two lists have to stay parallel.
TEST(EnemyTest, SizeAndTintComeFromOneDrawnIndex) {
  ::Test::CombatScene s;
  const GameParameter& p = GameParameter::Instance();
  std::set<int> seen;
  for (int i = 0; i < 30; ++i) {
    Enemy& enemy = s.MakeEnemy(Vector3(i * 10.0f, 0, 0), PersonType::Dance);
    const int k = enemy.SizeIndex();
    ASSERT_GE(k, 0);
    ASSERT_LT(k, static_cast<int>(p.EnemySizes.size()));
    seen.insert(k);
    EXPECT_EQ(enemy.transform().LocalScale(), Vector3(p.EnemySizes[static_cast<size_t>(k)]));
    EXPECT_EQ(enemy.animatedRenderers[0]->ResolvedColor("_Color"), p.EnemyColors[static_cast<size_t>(k)]);
  }
  // This relies on chance: 30 draws have to hit each index at least once, so a much longer size
  // list needs more enemies here.
  EXPECT_EQ(seen.size(), p.EnemySizes.size()) << "every size drawn in 30 enemies";
}

TEST(EnemyTest, EachKindShowsItsPropsAndPlaysItsStateFromARandomPointOfItsCycle) {
  struct Case {
    PersonType kind;
    const char* state;
    bool gun, sword, shield, shielded;
  };
  const Case cases[] = {
      {PersonType::Gun, "Gunplay", true, false, false, false},
      {PersonType::Sword, "Sword", false, true, false, false},
      {PersonType::Shield, "Shield_Idle", false, false, true, true},
      {PersonType::Dance, "Dance", false, false, false, false},
  };
  for (const Case& c : cases) {
    ::Test::CombatScene s;
    Enemy& a = s.MakeEnemy(Vector3(0, 0, 0), c.kind);
    // A second enemy of the same kind is there only for the comparison of animation times.
    Enemy& b = s.MakeEnemy(Vector3(10, 0, 0), c.kind);
    s.Step();
    SCOPED_TRACE(c.state);
    EXPECT_EQ(a.animated->CurrentState(0).name, c.state);
    // Both animators have advanced by the same single step, so a difference can only come from
    // where each one started in its cycle.
    EXPECT_NE(a.animated->CurrentState(0).normalizedTime, b.animated->CurrentState(0).normalizedTime)
        << "neighbours do not move in step";
    EXPECT_EQ(a.enemyView->gun->ActiveSelf(), c.gun);
    EXPECT_EQ(a.enemyView->sword->ActiveSelf(), c.sword);
    EXPECT_EQ(a.enemyView->shield->ActiveSelf(), c.shield);
    EXPECT_EQ(a.IsShielded(), c.shielded);
  }
}

// The draw replaces personType itself, and it needs the step to happen. Comparing whole sets also
// proves that no enemy is left as Random. With an even draw, the chance that 40 enemies miss one
// of four kinds is about 4 * 0.75^40, or 1 in 25,000.
TEST(EnemyTest, ARandomKindIsDrawnAmongTheFourKindsAtStart) {
  ::Test::CombatScene s;
  std::vector<Enemy*> enemies;
  for (int i = 0; i < 40; ++i) enemies.push_back(&s.MakeEnemy(Vector3(i * 10.0f, 0, 0), PersonType::Random));
  s.Step();
  std::set<PersonType> kinds;
  for (Enemy* e : enemies) kinds.insert(e->personType);
  EXPECT_EQ(kinds, (std::set<PersonType>{PersonType::Gun, PersonType::Sword, PersonType::Shield, PersonType::Dance}));
}

TEST(EnemyTest, AKindOutsideTheEnumerationIsAnOutOfRangeErrorNamingPersonType) {
  ::Test::LogCapture log;
  ::Test::CombatScene s;
  // The cast gets a value past the type system that matches none of the kinds.
  Enemy& enemy = s.MakeEnemy(Vector3(0, 0, 0), static_cast<PersonType>(7));
  // Two steps and a count of exactly 1 show that the error is not raised again in the next frame.
  s.Step(2);
  EXPECT_EQ(log.Count(Engine::LogType::Exception), 1);
  EXPECT_TRUE(log.Contains("personType"));
  // Nothing was asked to play: the animator is still in its first state, from its start.
  EXPECT_EQ(enemy.animated->CurrentState(0).name, "Gunplay");
  EXPECT_LT(enemy.animated->CurrentState(0).normalizedTime, 0.05f);
  // The gun stays hidden although the animator's first state is the gunman's: props follow the
  // kind, not the state.
  EXPECT_FALSE(enemy.enemyView->gun->ActiveSelf());
}

TEST(EnemyTest, GunmenAimBothHandsAtThePlayerUntilThePlayerIsWithinSeven) {
  ::Test::CombatScene s;
  Enemy& gunman = s.MakeEnemy(Vector3(0, 0, 30), PersonType::Gun);
  Enemy& dancer = s.MakeEnemy(Vector3(5, 0, 30), PersonType::Dance);
  Engine::Subject<Vector3> player;
  gunman.InitializeStream(player.AsObservable());
  dancer.InitializeStream(player.AsObservable());
  s.Step();
  const Vector3 dancerHand = dancer.handPoints[0]->Position();

  const Vector3 p(0, 20, 0);
  player.OnNext(p);
  // The aim starts at the middle of the body box in world space. It is read right after OnNext
  // with no step between, because a step could move the box and shift the expected point.
  const Vector3 center = gunman.transform().TransformPoint(gunman.BodyCollider()->Center());
  // The hands go to a point AIM_REACH along the line to the player, not to the player's own
  // position.
  const Vector3 expected = center + glm::normalize(p - center) * Enemy::AIM_REACH;
  for (auto& hand : gunman.handPoints) EXPECT_NEAR(glm::length(hand->Position() - expected), 0, 1e-4f);
  EXPECT_EQ(dancer.handPoints[0]->Position(), dancerHand) << "only gunmen aim";

  // The hands are the animator's goals for both arms.
  s.Step();
  EXPECT_EQ(gunman.animated->IKPositionWeight(Engine::IKGoal::RightHand), 1);
  EXPECT_EQ(gunman.animated->IKPositionWeight(Engine::IKGoal::LeftHand), 1);
  EXPECT_EQ(gunman.animated->IKPosition(Engine::IKGoal::RightHand), gunman.handPoints[0]->Position());
  EXPECT_EQ(dancer.animated->IKPositionWeight(Engine::IKGoal::RightHand), 0);

  // Only z counts for the limit. Here 30 - 22.9 = 7.1 is still above 7, and the height of 20 plays
  // no part.
  player.OnNext(Vector3(0, 20, 22.9f));  // 7.1 before: still aiming
  const Vector3 lastAim = gunman.handPoints[0]->Position();
  EXPECT_NE(lastAim, expected);
  // With a height of 25 the true distance is about 26, yet 30 - 23 = 7 along z ends the aiming.
  // The limit itself no longer aims.
  player.OnNext(Vector3(0, 25, 23));  // 7 before: stops
  EXPECT_EQ(gunman.handPoints[0]->Position(), lastAim);
  // Now 30 - 40 = -10. A check on the unsigned distance alone would see 10 and start aiming again.
  player.OnNext(Vector3(0, 10, 40));  // past it
  EXPECT_EQ(gunman.handPoints[1]->Position(), lastAim);
}

TEST(EnemyTest, TheBladeIsOnlyOnBetweenSixSeventeenthsAndTwentyFiveThirtyFourthsOfASwing) {
  ::Test::CombatScene s;
  Enemy& swordsman = s.MakeEnemy(Vector3(0, 0, 0), PersonType::Sword);
  s.Step();
  // Follow two swings of the one-second clip frame by frame: the blade's state follows the
  // swing's fraction as read one frame before.
  float previous = -1;
  int on = 0, off = 0;
  for (int frame = 0; frame < 120; ++frame) {
    s.Step();
    const float t = swordsman.animated->CurrentState(0).normalizedTime;
    // The time keeps growing over the loops, so 1.4 has to become 0.4 before it can be compared
    // with the window.
    const float fraction = t - std::floor(t);
    const bool enabled = swordsman.attackCollider->Enabled();
    if (previous >= 0) {
      const bool inside = previous >= Enemy::BLADE_WINDOW_START && previous <= Enemy::BLADE_WINDOW_END;
      // Two frames of slack at the window's edges, where the read and the toggle straddle it.
      const float margin = 2.5f / 60.0f;
      if (previous > Enemy::BLADE_WINDOW_START + margin && previous < Enemy::BLADE_WINDOW_END - margin)
        EXPECT_TRUE(enabled) << previous;
      if (previous < Enemy::BLADE_WINDOW_START - margin || previous > Enemy::BLADE_WINDOW_END + margin)
        EXPECT_FALSE(enabled) << previous;
      (inside ? on : off) += 1;
    }
    previous = fraction;
  }
  // These counts guard against a run that skips the checks above. The window covers about 23 of
  // the 60 frames in a swing, so two swings give roughly 46 frames inside and 73 outside.
  EXPECT_GT(on, 20);
  EXPECT_GT(off, 20);
}

TEST(EnemyTest, TheBladeOfAnotherKindNeverComesOn) {
  ::Test::CombatScene s;
  Enemy& dancer = s.MakeEnemy(Vector3(0, 0, 0), PersonType::Dance);
  for (int i = 0; i < 90; ++i) {
    s.Step();
    ASSERT_FALSE(dancer.attackCollider->Enabled());
  }
}

TEST(EnemyTest, TheBodyBoxReachesFromTheFeetToTheHeadPoint) {
  ::Test::CombatScene s;
  Enemy& enemy = s.MakeEnemy(Vector3(0, 0, 0), PersonType::Dance);
  s.Step(3);
  enemy.animated->SetSpeed(0);  // a still pose, so that the box's frame and ours see the same one
  s.Step(2);
  // Measured in the enemy's local space, where the collider's size and center are given, so the
  // drawn scale drops out.
  const float h = enemy.transform().InverseTransformPoint(enemy.headPoint->Position()).y;
  EXPECT_GT(h, 0.9f);
  EXPECT_FLOAT_EQ(enemy.BodyCollider()->Size().y, h);
  // A center at half the height puts the bottom of the box at h/2 - h/2 = 0, the enemy's feet.
  EXPECT_FLOAT_EQ(enemy.BodyCollider()->Center().y, h * 0.5f);
  EXPECT_FLOAT_EQ(enemy.BodyCollider()->Size().x, 0.4f) << "only the height follows";
}

TEST(EnemyTest, PoseCopyMatchesChildrenByIndexAndSkipsThoseWithoutCounterpart) {
  ::Test::CombatScene s;
  Engine::World& w = *s;
  auto& from = w.CreateGameObject("From").transform();
  auto& a = w.CreateGameObject("A", &from).transform();
  auto& a1 = w.CreateGameObject("A1", &a).transform();
  auto& extra = w.CreateGameObject("Extra", &from).transform();
  a.SetPositionAndRotation(Vector3(1, 2, 3), Engine::AngleAxis(30, Vector3(0, 1, 0)));
  // Set after its parent, because moving A would carry A1 along.
  a1.SetPosition(Vector3(4, 5, 6));
  extra.SetPosition(Vector3(9, 9, 9));
  auto& to = w.CreateGameObject("To").transform();
  auto& b = w.CreateGameObject("B", &to).transform();
  auto& b1 = w.CreateGameObject("B1", &b).transform();
  auto& b2 = w.CreateGameObject("B2", &b).transform();
  // A non-zero offset, so that a copy which reset unmatched children would be noticed.
  b2.SetLocalPosition(Vector3(0, 1, 0));
  // The names differ on purpose. B takes A's pose and B1 takes A1's by index, while Extra at index
  // 1 finds no child in To.
  Enemy::CopyPose(from, to);
  EXPECT_NEAR(glm::length(b.Position() - Vector3(1, 2, 3)), 0, 1e-5f);
  // The absolute value is needed because q and -q are the same rotation.
  EXPECT_NEAR(std::abs(glm::dot(b.Rotation(), a.Rotation())), 1, 1e-5f);
  EXPECT_NEAR(glm::length(b1.Position() - Vector3(4, 5, 6)), 0, 1e-5f);
  EXPECT_EQ(to.ChildCount(), 1) << "nothing made for the extra child";
  // Checked in local space, since B2's world position moves with B.
  EXPECT_NEAR(glm::length(b2.LocalPosition() - Vector3(0, 1, 0)), 0, 1e-5f) << "no counterpart: kept";
}

}  // namespace
