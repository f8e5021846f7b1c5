// A scripted flight: a pistol falls onto the road before a row of people, rests, and is flown and
// fired by taps; its bullets are routed to the people they touch the way the game does.
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resources/Templates.h"
#include "game/guns/PistolController.h"
#include "game/player/Player.h"
#include "tests/game/support/CombatScene.h"
#include "tests/support/FlightFixture.h"

namespace {

using Engine::Vector3;
using Game::Data::PersonType;

constexpr const char* BULLET = "Test/ScenarioBullet";

class FlightScenarioTest : public ::testing::Test {
 protected:
  FlightScenarioTest() {
    Game::ServiceLocator::Reset();
    Game::Sound::ResetSoundService();
    Game::ServiceLocator::Register<Game::Data::IUserDataProvider>(userData);
    Game::Data::GameParameter::ResetInstance();
    Game::Data::ABTestGroup group;
    group.AssignTestGroupValuesEmpty();
    group.InitializeValues();
    Game::Data::GameParameter::Instance().LoadABTestData(group);
    // The bullet as its template is laid out: body, model, sparks, hit effect, trail.
    Engine::Templates::Register(BULLET, [](Engine::GameObject& o) {
      Engine::World& w = o.world();
      o.SetLayer(::Test::CombatScene::BULLET_LAYER);
      o.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
      o.AddComponent<Engine::SphereCollider>().SetRadius(0.1f);
      auto& bullet = o.AddComponent<Game::Bullet>();
      Engine::GameObject& model = w.CreateGameObject("Model", &o.transform());
      Engine::GameObject& sparks = w.CreateGameObject("Sparks", &o.transform());
      Engine::GameObject& hit = w.CreateGameObject("HitFx", &o.transform());
      auto& hitParticles = hit.AddComponent<Engine::ParticleSystem>();
      hitParticles.Settings().playOnAwake = false;
      hit.SetActive(false);
      bullet.bulletModel = &model;
      bullet.sparkFX = &sparks.AddComponent<Engine::ParticleSystem>();
      bullet.hitFx = &hitParticles;
      bullet.trail = &o.AddComponent<Engine::TrailRenderer>();
    });
  }
  ~FlightScenarioTest() override {
    Engine::Templates::Unregister(BULLET);
    Game::ServiceLocator::Reset();
    Game::Data::GameParameter::ResetInstance();
  }

  /// The pistol player above the origin, muzzle along the road.
  Game::Player& MakePlayer() {
    Engine::GameObject& o = scene->CreateInactiveGameObject("Player_Pistol");
    o.SetLayer(8);
    o.AddComponent<Engine::Rigidbody>();
    o.AddComponent<Engine::BoxCollider>().SetSize({0.3f, 0.6f, 1.4f});
    auto& gun = o.AddComponent<Game::PistolController>();
    gun.bulletPrefab = Engine::TemplateRef(BULLET);
    auto& player = o.AddComponent<Game::Player>();
    player.InitializeStream(taps.AsObservable(), levelEnd.AsObservable());
    o.SetActive(true);
    player.BulletShotStream()
        .Subscribe([this](const Game::BulletArray& shot) {
          for (const auto& b : shot) {
            bullets.push_back(b);
            scene.Route(*b);
          }
        })
        .AddTo(player);
    return player;
  }

  ::Test::CombatScene scene;
  std::shared_ptr<::Test::MemoryUserDataProvider> userData = std::make_shared<::Test::MemoryUserDataProvider>();
  Engine::Subject<Engine::Vector2> taps;
  Engine::Subject<Engine::Unit> levelEnd;
  std::vector<Engine::Ref<Game::Bullet>> bullets;
};

TEST_F(FlightScenarioTest, ThePistolRestsOnTheRoadThenOneShotSkewersTheRowAndTapsKeepItFlying) {
  scene.Road(-20, 200);
  std::vector<std::shared_ptr<std::vector<Game::HitReport>>> reports;
  for (int i = 0; i < 5; ++i)
    reports.push_back(scene.Reports(
        scene.MakeEnemy({0, 0, 20.0f + 6.0f * static_cast<float>(i)}, i % 2 ? PersonType::Dance : PersonType::Gun)));
  Game::Player& player = MakePlayer();
  auto& rb = *player.GetComponent<Engine::Rigidbody>();
  EXPECT_NEAR(player.transform().Position().y, 35.6f, 1e-3f) << "the pistol's start height";

  // Dropped at 20 units/s onto the road: it lies where it fell, close to the origin.
  scene.StepSeconds(3);
  EXPECT_FALSE(player.Started());
  EXPECT_LT(glm::length(rb.Velocity()), 0.5f);
  player.transform().SetRotation(Engine::Quaternion(1, 0, 0, 0));  // lying flat, muzzle along +z
  rb.SetAngularVelocity({0, 0, 0});
  scene.Step();

  // The first tap: the gun lies still near the origin, so it is thrown straight up; its bullet
  // flies low along the road through the whole row.
  taps.OnNext({270, 480});
  EXPECT_TRUE(player.Started());
  EXPECT_NEAR(rb.Velocity().x, 0, 1e-3f);
  EXPECT_NEAR(rb.Velocity().y, 28, 1e-3f) << "the pistol's shot power, straight up";
  EXPECT_NEAR(rb.Velocity().z, 0, 1e-3f);
  ASSERT_EQ(bullets.size(), 1u);
  scene.StepSeconds(1);
  ASSERT_TRUE(bullets[0]);
  EXPECT_EQ(bullets[0]->HitCount, 5) << "a killing bullet flies on";
  int coins = 0;
  for (const auto& r : reports) {
    ASSERT_EQ(r->size(), 1u);
    EXPECT_EQ(r->front().kind, Game::HitKind::Enemy);
    EXPECT_EQ(r->front().shotInfo.bullet.Get(), bullets[0].Get());
    coins += r->front().shotInfo.coinOrMultiplier;
  }
  EXPECT_GE(coins, 500);

  // Taps in flight: one bullet each, numbered on; the gun stays up.
  float highest = 0;
  for (int tap = 0; tap < 6; ++tap) {
    taps.OnNext({270, 480});
    for (int frame = 0; frame < 24; ++frame) {
      scene.Step();
      highest = std::max(highest, player.transform().Position().y);
      // Whatever a road contact adds about y or z goes at the next step: the gun only pitches.
      EXPECT_GT(std::abs(player.transform().Right().x), 0.99f);
    }
  }
  ASSERT_EQ(bullets.size(), 7u);
  for (size_t i = 0; i < bullets.size(); ++i)
    if (bullets[i]) EXPECT_EQ(bullets[i]->Index, static_cast<int>(i));
  EXPECT_GT(highest, 10.0f);
  EXPECT_EQ(player.HealthPoint(), 3);

  scene.StepSeconds(5.5);
  for (const auto& b : bullets) EXPECT_FALSE(b) << "every bullet is gone 5 s after its start";
}

}  // namespace
