// The camera rig after the flying gun: it waits for the first shot, follows with a damped lag,
// zooms back with the gun's speed (never forward while the gun is near the left, bottom or top
// of the screen), shakes its first child, and holds a view of a point once asked to.
#include "game/camera/PlayerFollower.h"

#include <gtest/gtest.h>

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "tests/game/player/PlayerFixture.h"

namespace {

using Engine::Vector3;

class PlayerFollowerTest : public PlayerTest::PlayerFixture, public ::testing::Test {
 protected:
  PlayerFollowerTest() {
    Engine::Screen::SetSize(1080, 1920);
    Engine::GameObject& dummy = world->CreateGameObject("DummyPlayer");
    dummy.transform().SetPosition({0, 5, 0});
    Engine::GameObject& rig = world->CreateInactiveGameObject("CameraRig");
    rig.transform().SetPosition({0, 15, -20});
    Engine::GameObject& shaker = world->CreateGameObject("Shake", &rig.transform());
    Engine::GameObject& zoom = world->CreateGameObject("Zoom", &shaker.transform());
    Engine::GameObject& eye = world->CreateGameObject("Camera", &zoom.transform());
    eye.transform().SetLocalRotation(Engine::EulerToQuaternion({25, 0, 0}));
    camera = &eye.AddComponent<Engine::Camera>();
    follower = &rig.AddComponent<Game::PlayerFollower>();
    follower->dummyPlayer = &dummy.transform();
    follower->camera = camera;
    follower->cameraPosRoot = &zoom.transform();
    follower->zoomRange = {0, -10};
    follower->zoomSpeed = 5;
    rig.SetActive(true);
    this->shaker = &shaker.transform();
    zoomRoot = &zoom.transform();
  }
  Game::PlayerFollower* follower;
  Engine::Camera* camera;
  Engine::Transform* shaker;
  Engine::Transform* zoomRoot;
};

TEST_F(PlayerFollowerTest, WaitsForTheFirstShotThenFollowsAtTheSceneOffset) {
  Road();
  Game::Player& player = MakePlayer(0, {0, 3, 30});
  follower->SetPlayerTransform(player);
  world.Step(20);
  EXPECT_FALSE(follower->Enabled());
  EXPECT_EQ(follower->transform().Position(), Vector3(0, 15, -20)) << "no follow before the first shot";
  EXPECT_TRUE(follower->dummyPlayer && !follower->dummyPlayer->gameObject().ActiveSelf()) << "the stand-in is hidden";

  Tap();
  world.Step(200);
  EXPECT_TRUE(follower->Enabled());
  const Vector3 expected = player.transform().Position() + Vector3(0, 10, -20);
  EXPECT_LT(glm::length(follower->transform().Position() - expected), 1.0f)
      << "the rig settles at the player plus the offset of the scene's stand-in";

  // A new player: back to the start, waiting again; the zoom is kept.
  const float zoom = follower->CurrentZPos();
  Game::Player& next = MakePlayer(1, {0, 3, 60});
  follower->SetPlayerTransform(next);
  EXPECT_FALSE(follower->Enabled());
  EXPECT_EQ(follower->transform().Position(), Vector3(0, 15, -20));
  EXPECT_FLOAT_EQ(follower->CurrentZPos(), zoom);
}

TEST_F(PlayerFollowerTest, ZoomsBackWithSpeedAtZoomSpeedAndForwardWhenTheGunSlows) {
  Game::Player& player = MakePlayer(0, {0, 12, 0});
  follower->SetPlayerTransform(player);
  Tap();
  world.Step(1);
  ASSERT_TRUE(follower->Enabled());
  // Faster than the gun's shoot power: the target is zoomRange.y, reached at 5 units a second.
  auto& body = Body(player);
  const float shootPower = Game::Data::GameParameter::Instance().gunParameters[0]->ShootPower;
  float before = follower->CurrentZPos();
  for (int i = 0; i < 10; ++i) {
    body.SetUseGravity(false);
    body.SetVelocity({0, 0, shootPower * 2});
    world.Step(1);
    const float after = follower->CurrentZPos();
    EXPECT_NEAR(before - after, 5 * STEP, 1e-4) << "step " << i;
    before = after;
  }
  EXPECT_FLOAT_EQ(zoomRoot->LocalPosition().z, follower->CurrentZPos());
  // At rest the target is zoomRange.x: the camera creeps forward again.
  body.SetVelocity({0, 0, 0});
  world.Step(1);
  EXPECT_GT(follower->CurrentZPos(), before);
}

TEST_F(PlayerFollowerTest, NearTheScreensEdgeTheCameraNeverCreepsForward) {
  Game::Player& player = MakePlayer(0, {0, 12, 0});
  follower->SetPlayerTransform(player);
  Tap();
  world.Step(1);
  auto& body = Body(player);
  body.SetUseGravity(false);
  // Far back first (fast flight), then at rest but far to the left of the picture.
  for (int i = 0; i < 60; ++i) {
    body.SetVelocity({0, 0, 100});
    world.Step(1);
  }
  const float back = follower->CurrentZPos();
  ASSERT_LT(back, -1.0f);
  body.SetVelocity({0, 0, 0});
  body.SetUseGravity(false);
  player.transform().SetPosition(follower->transform().Position() + Vector3(-60, -10, 20));
  world.Step(1);
  const Vector3 onScreen = camera->WorldToScreenPoint(player.transform().Position());
  ASSERT_LT(onScreen.x / 1080.0f, follower->zoomOutBound) << "the player is in the left margin";
  EXPECT_FLOAT_EQ(follower->CurrentZPos(), 0.0f) << "further back than the rest target: set to it at once";
}

TEST_F(PlayerFollowerTest, AHeldViewLooksAtItsFocusWhileTheGunFallsAwayUntilTheNextPlayer) {
  Game::Player& player = MakePlayer(0, {0, 12, 0});
  follower->SetPlayerTransform(player);
  Tap();
  for (int i = 0; i < 30; ++i) {  // some zoom back first: the held view keeps it
    Body(player).SetVelocity({0, 0, 60});
    world.Step(1);
  }
  const float zoom = follower->CurrentZPos();
  ASSERT_LT(zoom, -0.5f);

  const Vector3 focus(0, 8, 60);
  follower->HoldView(focus, 30);
  EXPECT_TRUE(follower->HoldsView());
  auto& body = Body(player);
  for (int i = 0; i < 300; ++i) {  // 6 s, the gun dropping through the sea far below
    body.SetVelocity({0, -80, 0});
    world.Step(1);
  }
  const Vector3 eye = camera->transform().Position();
  EXPECT_LT(glm::length(eye + camera->transform().Forward() * 30.0f - focus), 0.05f)
      << "the camera looks straight at the focus from 30 units";
  EXPECT_FLOAT_EQ(follower->CurrentZPos(), zoom) << "the zoom is held";
  const Vector3 onScreen = camera->WorldToScreenPoint(player.transform().Position());
  EXPECT_TRUE(onScreen.y < 0 || onScreen.z < 0) << "the gun has fallen out of the picture";

  Game::Player& next = MakePlayer(1, {0, 3, 90});
  follower->SetPlayerTransform(next);
  EXPECT_FALSE(follower->HoldsView()) << "a new player is followed again";
  EXPECT_EQ(follower->transform().Position(), Vector3(0, 15, -20));
}

TEST_F(PlayerFollowerTest, ASecondShakeCompletesTheFirstAndStartsFromRest) {
  follower->Shake();
  world.Step(5);
  EXPECT_NE(shaker->LocalPosition(), Vector3(0));
  follower->Shake();
  EXPECT_EQ(shaker->LocalPosition(), Vector3(0)) << "the first shake was completed at its rest";
  EXPECT_TRUE(Engine::Tweens::IsTweening(*shaker));
  world.Step(60);
  EXPECT_EQ(shaker->LocalPosition(), Vector3(0));
}

}  // namespace
