// A flying gun and its bullets through frames that are not ordinary: a stall of seconds, a frame
// of no time and a real clock set back. The taps come through the game's own touch service from
// pointer presses, so a press made during the odd frame must still fire the gun.
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/platform/Screen.h"
#include "game/bullets/Bullet.h"
#include "game/player/Player.h"
#include "input/TouchInputStreamFactory.h"
#include "tests/game/player/PlayerFixture.h"

namespace PlayerTest {
namespace {

using Engine::Vector3;

class UpdateHost : public Engine::Component {};

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

struct HitchCase {
  const char* name;
  double clockJump;
};

class HitchFlight : public ::testing::TestWithParam<HitchCase> {};

TEST_P(HitchFlight, TheGunAndItsBulletsStayFiniteAndThePressFires) {
  const HitchCase& c = GetParam();
  PlayerFixture f;
  Engine::Screen::SetSize(540, 960);
  f.Road(0);
  auto& host = f.world->CreateGameObject("Input Service").AddComponent<UpdateHost>();
  auto touch = HC::Reactive::Input::TouchInputStreamFactory::Create(host);
  Game::Player& p = f.MakePlayer(0, {0, 0, 0});
  p.InitializeStream(touch->TouchStartStream(), f.levelEnd.AsObservable());
  std::vector<Engine::Ref<Game::Bullet>> bullets;
  int shots = 0;
  p.BulletShotStream()
      .Subscribe([&](const Game::BulletArray& shot) {
        ++shots;
        for (const auto& b : shot) bullets.push_back(b);
      })
      .AddTo(p);
  auto press = [&] {
    Engine::Input::FeedPointerDown({270, 480});
    Engine::Input::FeedPointerUp({270, 480});
  };
  // In the air and shooting: a few taps a quarter second apart.
  for (int i = 0; i < 4; ++i) {
    press();
    f.world.Step(12);
  }
  ASSERT_EQ(shots, 4);
  ASSERT_TRUE(p.Started());

  press();
  f.world.Clock().Advance(c.clockJump);
  f.world->Frame();
  EXPECT_EQ(shots, 5) << "the press made during the odd frame fires the gun in it";

  for (int frame = 0; frame < 120; ++frame) {
    SCOPED_TRACE(frame);
    ASSERT_TRUE(Finite(p.transform().Position()));
    ASSERT_TRUE(Finite(PlayerFixture::Body(p).Velocity()));
    ASSERT_TRUE(Finite(PlayerFixture::Body(p).AngularVelocity()));
    for (const auto& b : bullets)
      if (b) ASSERT_TRUE(Finite(b->transform().Position()));
    ASSERT_TRUE(std::isfinite(Engine::Time::GameTimeDouble()));
    if (frame == 30) press();
    f.world.Step();
  }
  EXPECT_EQ(shots, 6) << "taps after the odd frame still fire";
}

INSTANTIATE_TEST_SUITE_P(Frames, HitchFlight,
                         ::testing::Values(HitchCase{"FiveSeconds", 5.0}, HitchCase{"OneMinute", 60.0},
                                           HitchCase{"NoTime", -PlayerFixture::STEP},
                                           HitchCase{"ClockBackTenSeconds", -10.0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace PlayerTest
