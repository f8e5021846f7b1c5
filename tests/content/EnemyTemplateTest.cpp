// The enemy template: its parts and how they are wired, poses that look like their names, and a
// ragdoll that mirrors the living model and falls like a body.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/ContentTemplates.h"
#include "content/templates/EnemyClips.h"
#include "content/templates/EnemyTemplate.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Layers.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "game/bullets/Bullet.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyView.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace {

using Engine::Transform;
using Engine::Vector3;
using Game::Enemy;
using Game::Data::PersonType;

// The log is declared before the world, so it is capturing before the world is built and outlives
// it.
struct EnemyScene {
  ::Test::LogCapture log;
  ::Test::TestWorld world;
  // The resource root and the templates have to be in place before Make, which instantiates by
  // path.
  EnemyScene() {
    Engine::Resources::SetRoot(Engine::Resources::DefaultRoot());
    Content::ContentTemplates::RegisterAll();
  }
  // The half turn about y makes the enemy's front, its local +z, face world -z. The kind is
  // written after instantiation, so tests step the world before they look at anything that depends
  // on it.
  Enemy& Make(PersonType kind, const Vector3& at = Vector3(0)) {
    Engine::GameObject* o = Engine::Resources::Instantiate(Content::EnemyTemplate::PATH, nullptr, at,
                                                           Engine::AngleAxis(180, Vector3(0, 1, 0)));
    EXPECT_NE(o, nullptr);
    Enemy& enemy = *o->GetComponent<Enemy>();
    enemy.personType = kind;
    return enemy;
  }
  /// A road tagged "Road" whose top is y = 0.
  void Road() {
    Engine::GameObject& road = world->CreateGameObject("Road");
    road.SetTag("Road");
    // The box is centred on its object, so half of its height of 1 above y = -0.5 puts the top at
    // 0.
    road.transform().SetPosition(Vector3(0, -0.5f, 0));
    road.AddComponent<Engine::BoxCollider>().SetSize(Vector3(40, 1, 40));
  }
};

// Undoes the enemy's position, turn and scale, so the limits in the tests are in model units and
// +z means in front of the enemy.
Vector3 Local(const Enemy& e, const Transform& t) { return e.transform().InverseTransformPoint(t.Position()); }
// The result is dereferenced directly, so the name must be that of an existing node under the
// animated model.
const Transform& Bone(const Enemy& e, const char* name) { return *e.animated->FindNode(name); }

TEST(EnemyTemplateTest, PartsCarryTheTagsLayersAndShapesTheGameLooksFor) {
  EnemyScene s;
  Enemy& enemy = s.Make(PersonType::Sword);
  // Parts are read only after a step, once the kind set by Make has had a frame to take effect on
  // the view.
  s.world.Step();
  EXPECT_TRUE(enemy.gameObject().CompareTag("Person"));
  EXPECT_EQ(enemy.gameObject().Layer(), 12);
  ASSERT_NE(enemy.BodyCollider(), nullptr);
  EXPECT_FALSE(enemy.BodyCollider()->IsTrigger());
  EXPECT_TRUE(enemy.headCollider->gameObject().CompareTag("PersonHead"));
  EXPECT_EQ(enemy.headCollider->gameObject().Layer(), 14);
  EXPECT_TRUE(enemy.headCollider->IsTrigger());
  EXPECT_TRUE(enemy.attackCollider->gameObject().CompareTag("Attack"));
  EXPECT_EQ(enemy.attackCollider->gameObject().Layer(), 13);
  EXPECT_TRUE(enemy.attackCollider->IsTrigger());
  EXPECT_FALSE(enemy.ragdoll->ActiveSelf());
  EXPECT_EQ(enemy.RagdollBodies().size(), 11u);
  EXPECT_TRUE(enemy.enemyView->sword->ActiveSelf());
  EXPECT_FALSE(enemy.enemyView->gun->ActiveSelf());
  EXPECT_FALSE(enemy.enemyView->shield->ActiveSelf());
  EXPECT_EQ(enemy.enemyView->RagdollColor(), enemy.enemyView->ragdollRenderers[0]->SharedMaterial()->BaseColor());
  EXPECT_NE(enemy.enemyView->RagdollColor(), Engine::Colors::White) << "a colour of its own";
  for (const char* state : {"Gunplay", "Sword", "Shield_Idle", "Shield_Impact", "Dance"})
    EXPECT_NE(enemy.animated->Controller()->FindState(0, state), nullptr) << state;
  // Neither count can be negative, so a sum of zero means that both are zero.
  EXPECT_EQ(s.log.Count(Engine::LogType::Exception) + s.log.Count(Engine::LogType::Error), 0);
}

TEST(EnemyTemplateTest, TheRagdollMirrorsTheLivingModelChildByChild) {
  EnemyScene s;
  Enemy& enemy = s.Make(PersonType::Dance);  // not yet animated: both in the rest pose
  int mirrored = 0, jointed = 0;
  // A std::function because the lambda calls itself. It goes through the ragdoll's children and
  // compares by index, so the living model may have extra children only after the mirrored ones. A
  // failed ASSERT_LT leaves just the current call of the lambda, and the totals below then come
  // out short.
  std::function<void(const Transform&, const Transform&)> walk = [&](const Transform& living, const Transform& dead) {
    for (int i = 0; i < dead.ChildCount(); ++i) {
      ASSERT_LT(i, living.ChildCount()) << dead.GetChild(i)->gameObject().Name();
      EXPECT_EQ(living.GetChild(i)->gameObject().Name(), dead.GetChild(i)->gameObject().Name());
      EXPECT_NEAR(glm::length(living.GetChild(i)->LocalPosition() - dead.GetChild(i)->LocalPosition()), 0, 1e-5f);
      ++mirrored;
      if (dead.GetChild(i)->GetComponent<Engine::Joint>()) ++jointed;
      walk(*living.GetChild(i), *dead.GetChild(i));
    }
  };
  walk(enemy.animated->transform(), enemy.ragdoll->transform());
  EXPECT_EQ(mirrored, 13);
  // The template has 11 ragdoll bodies; without the hips, which are the root, 10 joints remain.
  EXPECT_EQ(jointed, 10) << "every body but the hips hangs on its parent";
}

// Lowest point of the feet (the shoes' soles) over a clip, in the enemy's local units.
float LowestFoot(Enemy& enemy) {
  // Starts far above any foot so that the first leg replaces it. The sole is taken as 0.23
  // straight below the lower leg's origin, whatever the leg's tilt: an origin at 0.25 gives 0.02.
  float lowest = 1e9f;
  for (const char* leg : {"LowerLeg.R", "LowerLeg.L"})
    lowest = std::min(lowest, Local(enemy, Bone(enemy, leg)).y - 0.23f);
  return lowest;
}

TEST(EnemyTemplateTest, EveryStateKeepsTheFeetOnTheGroundAndTheHeadUp) {
  EnemyScene s;
  Enemy& enemy = s.Make(PersonType::Dance);
  s.world.Step();
  for (const char* state : {"Gunplay", "Sword", "Shield_Idle", "Shield_Impact", "Dance"}) {
    // The time is a fraction of the clip, sampled in ten steps from 0 to about 0.9, so the end
    // itself is not sampled.
    for (float t = 0; t < 1; t += 0.1f) {
      enemy.animated->Play(state, 0, t);
      // Evaluating with a zero time step writes the pose to the bones at once without moving the
      // clip on, so the bones can be read without stepping the world.
      enemy.animated->Evaluate(0);
      SCOPED_TRACE(std::string(state) + " at " + std::to_string(t));
      const float foot = LowestFoot(enemy);
      EXPECT_GT(foot, -0.06f) << "sinks into the road";
      EXPECT_LT(foot, 0.06f) << "floats";
      EXPECT_GT(Local(enemy, *enemy.headPoint).y, 0.8f);
    }
  }
}

TEST(EnemyTemplateTest, PosesLookLikeTheirNames) {
  EnemyScene s;
  Enemy& enemy = s.Make(PersonType::Dance);
  s.world.Step();
  // Puts the model into one exact moment of a state. Each call overwrites the bones, so a value
  // needed for a later comparison has to be copied out first.
  auto pose = [&](const char* state, float t) {
    enemy.animated->Play(state, 0, t);
    enemy.animated->Evaluate(0);
  };
  // The head height while dancing is the fixed yardstick for the hands in both the sword and the
  // dance checks, even though the head itself moves between poses.
  const float headY = [&] {
    pose("Dance", 0);
    return Local(enemy, *enemy.headPoint).y;
  }();
  // The swing: the sword hand up over the head while winding up, low in front after the strike.
  pose("Sword", 0.3f);
  // The hand may stay up to 0.05 below the yardstick and still count as raised.
  EXPECT_GT(Local(enemy, Bone(enemy, "Hand.R")).y, headY - 0.05f);
  pose("Sword", 0.65f);
  const Vector3 struck = Local(enemy, Bone(enemy, "Hand.R"));
  EXPECT_LT(struck.y, 0.75f);
  EXPECT_GT(struck.z, 0.15f) << "in front";
  // Dancing: one hand up, then the other.
  pose("Dance", 0);
  EXPECT_GT(Local(enemy, Bone(enemy, "Hand.R")).y, headY);
  EXPECT_LT(Local(enemy, Bone(enemy, "Hand.L")).y, headY);
  pose("Dance", 0.5f);
  EXPECT_GT(Local(enemy, Bone(enemy, "Hand.L")).y, headY);
  EXPECT_LT(Local(enemy, Bone(enemy, "Hand.R")).y, headY);
  // Behind the shield: crouched, the shield in front of the chest, thrown back by an impact.
  pose("Shield_Idle", 0);
  const Vector3 chest = Local(enemy, Bone(enemy, "Chest"));
  EXPECT_LT(Local(enemy, Bone(enemy, "Hips")).y, 0.45f);
  EXPECT_GT(Local(enemy, enemy.enemyView->shield->transform()).z, chest.z + 0.1f);
  // Read before the impact pose replaces the idle one; the lean is the difference in z between the
  // two.
  const float upright = Local(enemy, *enemy.headPoint).z;
  pose("Shield_Impact", 0.2f);
  EXPECT_LT(Local(enemy, *enemy.headPoint).z, upright - 0.03f) << "leans back";
}

TEST(EnemyTemplateTest, AGunmanHoldsTheGunOutTowardsTheAim) {
  EnemyScene s;
  Enemy& enemy = s.Make(PersonType::Gun);
  // A few frames for the gunman's arms to reach the hand points before they are measured.
  s.world.Step(3);
  const Vector3 target = enemy.handPoints[0]->Position();
  // These are world positions, so the tolerance of 0.05 model units is multiplied by the enemy's
  // scale. Hand point 0 belongs to the right hand and 1 to the left.
  EXPECT_LT(glm::length(Bone(enemy, "Hand.R").Position() - target), 0.05f * enemy.transform().LocalScale().x);
  EXPECT_LT(glm::length(Bone(enemy, "Hand.L").Position() - enemy.handPoints[1]->Position()),
            0.05f * enemy.transform().LocalScale().x);
  EXPECT_TRUE(enemy.enemyView->gun->ActiveSelf());
}

TEST(EnemyTemplateTest, TheRagdollTakesThePoseFallsAndLiesOnTheRoadInOnePiece) {
  EnemyScene s;
  s.Road();
  Enemy& enemy = s.Make(PersonType::Gun);
  // Lets the animation run first, so the ragdoll has to take over a moving pose and not the rest
  // pose.
  s.world.Step(20);
  // Kept from before the hit, as the measure of how far the body has dropped afterwards.
  const float standingHips = Bone(enemy, "Hips").Position().y;
  const float scale = enemy.transform().LocalScale().x;
  // The bullet only serves as the argument of Hit, which is called directly, so it is created well
  // away from the enemy and never has to arrive.
  Engine::GameObject* shot =
      Engine::Resources::Instantiate("Prefabs/Bullet", nullptr, Vector3(0, 4, -20), Engine::Quaternion(1, 0, 0, 0));
  auto* bullet = shot->GetComponent<Game::Bullet>();
  // The point lies at chest height just in front of the body. The normal is in world space, and -z
  // is the enemy's front after the half turn in Make.
  enemy.Hit(*bullet, enemy.transform().TransformPoint(Vector3(0, 0.7f, 0.1f)), Vector3(0, 0, -1));
  // Checked before the next step, while physics has not yet moved the ragdoll: it must start
  // exactly where the living hips were.
  EXPECT_NEAR(glm::length(enemy.ragdollRoot->Position() - Bone(enemy, "Hips").Position()), 0, 1e-4f);
  s.world.StepSeconds(1.9);
  // The checks below read the ragdoll through the enemy, so the test stops here if it is gone.
  ASSERT_TRUE(enemy.IsAlive());
  // Down on the road: the hips low, nothing through the road, every bone still at its joint.
  EXPECT_LT(enemy.ragdollRoot->Position().y, standingHips * 0.5f);
  std::function<void(const Transform&)> check = [&](const Transform& bone) {
    // Bone origins may dip slightly below the road's top at y = 0, by 0.05 model units at the
    // enemy's scale.
    EXPECT_GT(bone.Position().y, -0.05f * scale) << bone.gameObject().Name();
    for (Transform* child : bone.Children()) {
      if (const auto* joint = child->GetComponent<Engine::Joint>()) {
        const Vector3 onChild = child->TransformPoint(joint->Anchor());
        const Vector3 onParent = bone.TransformPoint(child->LocalPosition());
        EXPECT_LT(glm::length(onChild - onParent), 0.03f * scale) << child->gameObject().Name();
      }
      check(*child);
    }
  };
  check(*enemy.ragdollRoot);
  // Nearly at rest is enough: each body must be slower than half a model unit per second.
  for (const auto& body : enemy.RagdollBodies()) EXPECT_LT(glm::length(body->Velocity()), 0.5f * scale);
}

TEST(BulletTemplateTest, BothBulletsAreKinematicOnTheBulletLayerAndFly) {
  struct Case {
    const char* path;
    Game::Data::BulletType type;
  };
  for (const Case c : {Case{"Prefabs/Bullet", Game::Data::BulletType::Normal},
                       Case{"Prefabs/ExplosiveBullet", Game::Data::BulletType::Explosive}}) {
    // A fresh scene for each path, so neither bullet can affect the other.
    EnemyScene s;
    SCOPED_TRACE(c.path);
    // Slanted on purpose: a bullet that flew along world z instead of its own facing would fail
    // the direction check below.
    const Vector3 forward = glm::normalize(Vector3(0.2f, 0.1f, 1));
    Engine::GameObject* o =
        Engine::Resources::Instantiate(c.path, nullptr, Vector3(0, 5, 0), Engine::LookRotation(forward));
    ASSERT_NE(o, nullptr);
    auto* bullet = o->GetComponent<Game::Bullet>();
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->GetBulletType(), c.type);
    EXPECT_EQ(o->Layer(), 9);
    EXPECT_TRUE(o->GetComponent<Engine::Rigidbody>()->IsKinematic());
    EXPECT_FALSE(bullet->hitFx->gameObject().ActiveSelf());
    EXPECT_TRUE(bullet->bulletModel->ActiveSelf());
    EXPECT_GT(bullet->trail->Duration(), Game::Bullet::STOPPED_TRAIL_DURATION) << "a stop shortens the trail";
    // The sparks and the trail need some frames of flight before they have particles and points to
    // count.
    s.world.Step(30);
    // The dot product of two unit vectors is 1 only when they point the same way, so this checks
    // the direction of travel and not its distance.
    EXPECT_NEAR(glm::dot(glm::normalize(o->transform().Position() - Vector3(0, 5, 0)), forward), 1, 1e-4f);
    EXPECT_GT(bullet->sparkFX->ParticleCount(), 0);
    EXPECT_GT(bullet->trail->PointCount(), 1);
  }
}

}  // namespace

namespace {

TEST(BulletTemplateTest, BulletsPassThroughTheGunThatFiresThemAndMeetWhatLiesOnTheCourse) {
  EnemyScene s;
  struct Case {
    const char* layer;
    bool contact;
  };
  for (const Case c : {Case{"Player", false}, Case{"Default", true}}) {
    SCOPED_TRACE(c.layer);
    Engine::GameObject& box = s.world->CreateGameObject("Box");
    box.SetLayer(Engine::Layers::NameToLayer(c.layer));
    // Straight ahead of the bullet at the same height. With a size of 4 the near face is at z =
    // 18, which the bullet has to reach within the 30 steps.
    box.transform().SetPosition(Vector3(0, 5, 20));
    box.AddComponent<Engine::BoxCollider>().SetSize(Vector3(4));
    Engine::GameObject* o =
        Engine::Resources::Instantiate("Prefabs/Bullet", nullptr, Vector3(0, 5, 0), Engine::Quaternion(1, 0, 0, 0));
    int contacts = 0;
    // The subscription is tied to the box, so it ends with the box before the counter goes out of
    // scope.
    o->GetComponent<Game::Bullet>()->OnCollisionEnterStream().Subscribe([&] { ++contacts; }).AddTo(box.transform());
    s.world.Step(30);
    // Only whether there was contact matters; the number of contacts is left open.
    EXPECT_EQ(contacts > 0, c.contact);
    // Both cases share one scene, so the box and the bullet are removed, and a step is run, before
    // the next pair is built in the same place.
    s.world->Destroy(box);
    s.world->Destroy(*o);
    s.world.Step();
  }
}

}  // namespace

namespace {

// A trigger volume where a player would fly in front of a swordsman: the blade comes down
// through it once in every swing, and only in the striking part of the swing.
TEST(EnemyTemplateTest, ASwordsmansBladeStrikesWhatIsInFrontOfItOncePerSwing) {
  EnemyScene s;
  Enemy& swordsman = s.Make(PersonType::Sword);
  s.world.Step();
  const float scale = swordsman.transform().LocalScale().x;
  Engine::GameObject& probe = s.world->CreateGameObject("Probe");
  // In model units the volume reaches from 0.25 to 0.65 in front of the swordsman (0.45 plus or
  // minus 0.2) and from 0.2 to 0.9 in height.
  probe.transform().SetPosition(swordsman.transform().TransformPoint(Vector3(0.1f, 0.55f, 0.45f)));
  auto& body = probe.AddComponent<Engine::Rigidbody>();
  // Kinematic, so the probe stays where it is put instead of falling out of the blade's path.
  body.SetIsKinematic(true);
  auto& volume = probe.AddComponent<Engine::BoxCollider>();
  volume.SetIsTrigger(true);
  // The probe has no scale of its own, so the size in model units is multiplied by the
  // swordsman's.
  volume.SetSize(Vector3(0.5f, 0.7f, 0.4f) * scale);
  std::vector<float> entries;
  volume.OnTriggerEnterStream()
      .Subscribe([&](const Engine::Ref<Engine::Collider>& other) {
        // Other colliders may enter the volume too; only the one tagged as the attack counts as a
        // strike.
        if (!other || !other->gameObject().CompareTag("Attack")) return;
        const float t = swordsman.animated->CurrentState(0).normalizedTime;
        // The normalized time also counts finished loops, so its whole part is dropped: 2.45
        // becomes 0.45, the place within the current swing.
        entries.push_back(t - std::floor(t));
      })
      .AddTo(volume);
  s.world.StepSeconds(3 * Content::EnemyClips::SWORD_SECONDS + 0.05);
  // Three swings are run, but the clip is already under way when counting starts, so one entry
  // more or fewer is accepted.
  EXPECT_GE(entries.size(), 2u);
  EXPECT_LE(entries.size(), 4u);
  for (float t : entries) {
    // Entries are noticed only on a step, so the window is widened by 0.05 of a swing at each end.
    EXPECT_GE(t, Enemy::BLADE_WINDOW_START - 0.05f);
    EXPECT_LE(t, Enemy::BLADE_WINDOW_END + 0.05f);
  }
}

}  // namespace
