// The four player templates: what each is made of, that they fly and fire, and the layer
// matrix that keeps bullets off the player.
#include <gtest/gtest.h>

#include "content/ContentTemplates.h"
#include "content/templates/PlayerTemplate.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Templates.h"
#include "game/guns/GunController.h"
#include "game/guns/Laser.h"
#include "game/player/Player.h"
#include "game/player/PlayerView.h"
#include "tests/support/FlightFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using Game::Data::GunType;

// One row for each gun: the path its type must resolve to, whether the template carries a laser,
// and the prefab its bullets must come from.
struct Expected {
  GunType gun;
  const char* path;
  bool laser;
  const char* bullet;
};
// The order matters: the first test collects model sizes in this order and then reads them by
// index, 0 for the pistol, 1 for the shotgun and 3 for the launcher.
const Expected GUNS[] = {
    {GunType::Pistol, "Prefabs/Player_Pistol", true, "Prefabs/Bullet"},
    {GunType::Shotgun, "Prefabs/Player_Shotgun", false, "Prefabs/Bullet"},
    {GunType::Machinegun, "Prefabs/Player_Machinegun", true, "Prefabs/Bullet"},
    {GunType::Launcher, "Prefabs/Player_Launcher", true, "Prefabs/ExplosiveBullet"},
};

// Each gun is built in a fixture of its own, so no objects carry over from one row to the next. A
// failed ASSERT leaves the whole test, so the size comparison after the loop runs only with all
// four sizes collected.
TEST(PlayerTemplatesTest, EachTemplateIsAFlyingGunWithItsOwnControllerModelAndEffects) {
  Content::ContentTemplates::RegisterAll();
  std::vector<Engine::Vector3> modelSizes;
  for (const Expected& e : GUNS) {
    SCOPED_TRACE(e.path);
    ::Test::FlightFixture f;
    EXPECT_STREQ(Content::PlayerTemplate::PathOf(e.gun), e.path);
    Engine::GameObject* root = Engine::Templates::Instantiate(e.path);
    ASSERT_NE(root, nullptr);
    // The same layer number that the layer matrix test below checks against bullets, road and
    // blades.
    EXPECT_EQ(root->Layer(), 8);
    ASSERT_NE(root->GetComponent<Engine::Rigidbody>(), nullptr);
    EXPECT_TRUE(root->GetComponent<Engine::Rigidbody>()->Interpolation()) << "drawn smoothly between steps";
    auto* shape = root->GetComponent<Engine::BoxCollider>();
    ASSERT_NE(shape, nullptr);
    EXPECT_FALSE(shape->IsTrigger());
    EXPECT_EQ(shape->Material().bounciness, 0);
    EXPECT_EQ(shape->Material().bounceCombine, Engine::PhysicsMaterialCombine::Minimum)
        << "the bounce off the road is the player's own, never the surface's";
    // Asked by interface, so a second controller of another class would be counted too; the lookup
    // of a single GunController below would not reveal it.
    EXPECT_EQ(root->GetComponents<Game::IGun>().size(), 1u) << "exactly one gun controller";
    auto* gun = root->GetComponent<Game::GunController>();
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->GunType(), e.gun) << "the gun's own controller";
    EXPECT_EQ(gun->bulletPrefab.Path(), e.bullet);
    auto* player = root->GetComponent<Game::Player>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->Gun(), static_cast<Game::IGun*>(gun));

    auto* view = root->GetComponent<Game::PlayerView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->player.Get(), player);
    EXPECT_EQ(view->gunType, e.gun);
    ASSERT_TRUE(view->flashFxAnchor && view->gunModel && view->gotHitFx && view->puffFx);
    EXPECT_EQ(gun->nozzle.Get(), view->flashFxAnchor.Get()) << "bullets and flashes leave the muzzle";
    for (const auto* t : {&view->flashFxPrefab, &view->flashSprayFxPrefab, &view->breakFxPrefab})
      EXPECT_TRUE(t->IsRegistered()) << t->Path();
    EXPECT_FALSE(view->gotHitFx->gameObject().ActiveSelf());
    EXPECT_FALSE(view->puffFx->gameObject().ActiveSelf());

    // The muzzle is at the front of the collision shape, and the model fills the shape.
    auto* model = view->gunModel->GetComponent<Engine::MeshRenderer>();
    ASSERT_NE(model, nullptr);
    // Mesh bounds, muzzle and collision shape are compared as raw local values, with no transform
    // applied: moving or scaling the model's own object would not show here. The tolerances grow
    // with GUN_SCALE.
    const Engine::Bounds bounds = model->SharedMesh()->LocalBounds();
    const Engine::Vector3 muzzle = view->flashFxAnchor->LocalPosition();
    const float scale = Content::PlayerTemplate::GUN_SCALE;
    EXPECT_NEAR(muzzle.z, bounds.Max().z, 0.05f * scale);
    // Length and height only; the width of the shape is not compared with the model's.
    EXPECT_NEAR(shape->Size().z, bounds.Size().z, 0.12f * scale);
    EXPECT_NEAR(shape->Size().y, bounds.Size().y, 0.12f * scale);
    modelSizes.push_back(bounds.Size());

    auto lasers = root->GetComponentsInChildren<Game::Laser>();
    EXPECT_EQ(lasers.size(), e.laser ? 1u : 0u);
    for (auto* laser : lasers) {
      EXPECT_TRUE(laser->transform().IsChildOf(&view->gunModel->transform())) << "hidden with the gun";
      // Both directions have length 1, so a distance of 1e-4 allows about 0.006 degrees between
      // the beam and the gun's own forward.
      EXPECT_NEAR(glm::distance(laser->transform().Forward(), root->transform().Forward()), 0, 1e-4f);
    }
  }
  // A phone-sized look apart: the pistol is the shortest, the launcher the thickest.
  EXPECT_LT(modelSizes[0].z, modelSizes[1].z - 1);
  EXPECT_GT(modelSizes[3].x, modelSizes[0].x + 0.15f);
}

// True means that the pair of layers passes through each other, false that it collides. The matrix
// is read from the fixture's physics world, with no template made.
TEST(PlayerTemplatesTest, ThePlayersBodyMeetsTheRoadAndTheBladesButNotItsBullets) {
  ::Test::FlightFixture f;
  const Engine::PhysicsWorld& physics = f.Physics();
  EXPECT_TRUE(physics.GetIgnoreLayerCollision(8, 9)) << "player and bullets";
  EXPECT_TRUE(physics.GetIgnoreLayerCollision(9, 9)) << "bullets and bullets";
  EXPECT_FALSE(physics.GetIgnoreLayerCollision(8, 0)) << "the road";
  EXPECT_FALSE(physics.GetIgnoreLayerCollision(8, 13)) << "the blades";
  EXPECT_FALSE(physics.GetIgnoreLayerCollision(9, 12)) << "bullets and people";
}

TEST(PlayerTemplatesTest, ATappedTemplateFlies) {
  Content::ContentTemplates::RegisterAll();
  for (const Expected& e : GUNS) {
    SCOPED_TRACE(e.path);
    ::Test::FlightFixture f;
    ::Test::LogCapture log;
    // Set before the template is instantiated, so the record already names this gun when the
    // player is made and wired.
    f.userData->data.currentGunId = static_cast<int>(e.gun);
    Engine::GameObject* root = Engine::Templates::Instantiate(e.path);
    ASSERT_NE(root, nullptr);
    auto* player = root->GetComponent<Game::Player>();
    Engine::Subject<Engine::Vector2> taps;
    Engine::Subject<Engine::Unit> end;
    player->InitializeStream(taps.AsObservable(), end.AsObservable());
    f.Step(3);
    // The baseline for the climb, read after three steps with the player already wired.
    const float height = root->transform().Position().y;
    int rays = 0;
    // Subscribed before the tap, and checked before the next step: the shot has to be reported
    // while the tap is being delivered. Rays are summed, so a shot of several rays adds them all.
    player->ShotDirectionStream().Subscribe([&](const Game::RayArray& r) { rays += static_cast<int>(r.size()); });
    // The small z keeps the direction about 0.6 degrees off straight down; exactly parallel to the
    // up axis, a look rotation has no defined roll.
    root->transform().SetRotation(Engine::LookRotation({0, -1, 0.01f}));  // muzzle down
    taps.OnNext({0, 0});
    // The level ends right after the tap, before physics has moved the gun, and the recoil of that
    // one shot must still carry it more than 1 unit up in ten steps.
    end.OnNext();
    EXPECT_GT(rays, 0);
    f.Step(10);
    EXPECT_GT(root->transform().Position().y, height + 1) << "thrown up by the recoil";
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 0);
  }
}

}  // namespace
