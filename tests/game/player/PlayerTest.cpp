// The player's body: creation, taps, blades, the sea and the road.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/platform/Haptics.h"
#include "game/player/Player.h"
#include "tests/game/player/PlayerFixture.h"

namespace PlayerTest {
namespace {

using Engine::Vector3;
constexpr float PI = Engine::Mathf::PI;

// Checks each axis on its own, so a failure names the wrong axis. The tolerance is absolute.
void ExpectNear(const Vector3& got, const Vector3& want, float tolerance = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
  EXPECT_NEAR(got.z, want.z, tolerance);
}

/// Counts a stream's events and remembers their order by name.
struct Events {
  // Each event adds its name and a trailing space, so "dead fail " means that the death was heard
  // before the fail.
  std::string order;
  // The handlers capture this object's address, so it has to stay in place while the player can
  // still raise events.
  void Watch(Game::Player& p) {
    p.FailStream().Subscribe([this] { order += "fail "; }).AddTo(p);
    p.OnDeadStream().Subscribe([this] { order += "dead "; }).AddTo(p);
  }
};

// The spawn height of 1 is replaced by the gun's StartHeight, while x and z are kept. A spin of 4
// * PI is two turns per second.
TEST(PlayerTest, ThePlayerStartsSpinningAndDroppingFromItsGunsStartHeight) {
  for (int gunId = 0; gunId < 4; ++gunId) {
    SCOPED_TRACE(gunId);
    PlayerFixture f;
    Game::Player& p = f.MakePlayer(gunId, {3, 1, 40});
    const Game::Data::GunParameter& gun = *f.Parameter().gunParameters[static_cast<size_t>(gunId)];
    auto& rb = PlayerFixture::Body(p);
    ExpectNear(rb.AngularVelocity(), {4 * PI, 0, 0});
    ExpectNear(rb.Velocity(), {0, -20, 0});
    EXPECT_FLOAT_EQ(rb.MaxAngularVelocity(), gun.MaxRotationSpeed + 2 * PI);
    ExpectNear(p.transform().Position(), {3, gun.StartHeight, 40});
    ExpectNear(rb.CenterOfMass(), {0, 0, 0});
    EXPECT_EQ(p.HealthPoint(), 3);
    EXPECT_FALSE(p.Started());
  }
}

TEST(PlayerTest, TheSpinStaysAboutXAndUnderTheGunsMaximum) {
  PlayerFixture f;
  Game::Player& p = f.MakePlayer(0, {0, 0, 0});
  auto& rb = PlayerFixture::Body(p);
  // With a MaxRotationSpeed of 1 the limit is about 7.28 rad/s.
  const float maximum = 1 + 2 * PI;  // the pistol's MaxRotationSpeed after the test group
  for (int i = 0; i < 30; ++i) {
    // Odd passes ask for 30 rad/s, far above the limit, and even passes for a slow backward spin.
    // The y and z parts are set again each time, so one step must be enough to remove them.
    rb.SetAngularVelocity({i % 2 ? 30.0f : -2.0f, 5, -4});
    f.Step();
    const Vector3 w = rb.AngularVelocity();
    EXPECT_NEAR(w.y, 0, 1e-4f);
    EXPECT_NEAR(w.z, 0, 1e-4f);
    EXPECT_LE(glm::length(w), maximum + 1e-3f);
    // Taps come at passes 0, 3, 6 and so on, which alternate between even and odd, so the kick of
    // a shot is tried after both the slow and the fast spin.
    if (i % 3 == 0) {
      f.Tap();
      f.Step();
      EXPECT_LE(glm::length(rb.AngularVelocity()), maximum + 1e-3f);
    }
  }
}

// The cases close in on the limit: 0.99 still blocks the shot, exactly 1 lets it through, and so
// does anything faster, such as 2.
TEST(PlayerTest, TapsFireTheGunOnlyAtFullTimeScale) {
  struct Case {
    float timeScale;
    bool fires;
  };
  for (const Case c : {Case{0.05f, false}, Case{0.5f, false}, Case{0.99f, false}, Case{1, true}, Case{2, true}}) {
    SCOPED_TRACE(c.timeScale);
    PlayerFixture f;
    Game::Player& p = f.MakePlayer(0, {0, 0, 30}, {0, 0, 1});
    int shots = 0;
    std::string order;
    p.ShotDirectionStream().Subscribe([&] { order += "ray "; }).AddTo(p);
    p.BulletShotStream().Subscribe([&] { ++shots; }).AddTo(p);
    auto& rb = PlayerFixture::Body(p);
    rb.SetVelocity({1, 2, 3});
    // The pulse counter is static and keeps its count between cases, so only the difference is
    // compared.
    const int pulses = Engine::Haptics::PulseCount();
    Engine::Time::SetTimeScale(c.timeScale);
    f.Tap();
    EXPECT_EQ(p.Started(), c.fires);
    EXPECT_EQ(shots, c.fires ? 1 : 0);
    EXPECT_EQ(Engine::Haptics::PulseCount() - pulses, c.fires ? 1 : 0);
    if (c.fires) {
      const float power = f.Parameter().gunParameters[0]->ShootPower;
      // The gun looks along +z, so the recoil points along -z. It replaces the old velocity
      // instead of adding to it: nothing of (1, 2, 3) is left.
      ExpectNear(rb.Velocity(), {0, 0, -power * f.Parameter().backMoveModifier});
      // Three quarters of a turn per second backwards, about -4.71 rad/s, in place of the starting
      // spin.
      ExpectNear(rb.AngularVelocity(), {-0.75f * 2 * PI, 0, 0});
    } else {
      ExpectNear(rb.Velocity(), {1, 2, 3});
      ExpectNear(rb.AngularVelocity(), {4 * PI, 0, 0});
    }
  }
}

// Health runs 3, 2, 1, 0, -1. The fourth hit still knocks the gun back and lowers the health, but
// it raises no further dead or fail event.
TEST(PlayerTest, ThreeBladeHitsKnockTheGunBackThenKillItAndAFourthDoesNothing) {
  PlayerFixture f;
  Game::Player& p = f.MakePlayer(0, {0, 0, 0});
  auto& rb = PlayerFixture::Body(p);
  rb.SetUseGravity(false);
  // Gravity is turned off in the body and in the gun's own multiplier, so the velocity read after
  // a step comes from the knockback alone.
  f.Parameter().gunParameters[0]->GravityMultiplier = 0;
  Events events;
  events.Watch(p);
  // A big blade around the gun, switched off and on for each new hit.
  auto& blade = f.Box("Attack", p.transform().Position(), {40, 40, 40}, true, 13);
  auto& bladeShape = *blade.GetComponent<Engine::Collider>();
  bladeShape.SetEnabled(false);
  // The whole event history expected after each hit, not just the new events. The third entry is
  // the hit that brings health to 0.
  const std::string after[] = {"", "", "dead fail ", "dead fail "};
  for (int hit = 0; hit < 4; ++hit) {
    SCOPED_TRACE(hit);
    rb.SetVelocity({0, 0, 0});
    rb.SetAngularVelocity({1, 0, 0});
    bladeShape.SetEnabled(true);
    f.Step();
    // A speed of 20 split evenly between up and back, about 14.14 on each axis.
    ExpectNear(rb.Velocity(), Vector3(0, 1, -1) * (20 / std::sqrt(2.0f)), 0.05f);
    EXPECT_NEAR(rb.AngularVelocity().x, -4 * PI, 1e-3f);
    EXPECT_EQ(events.order, after[hit]);
    bladeShape.SetEnabled(false);
    // This step lets the physics see the blade gone. Without it the next switch-on would be a
    // continued overlap, not a new hit.
    f.Step();
  }
  EXPECT_EQ(p.HealthPoint(), -1);
}

TEST(PlayerTest, TheSeaFailsOncePerEntryAndNothingAfterTheLevelEnds) {
  PlayerFixture f;
  Game::Player& p = f.MakePlayer(0, {0, 0, 0});
  Events events;
  events.Watch(p);
  auto& sea = f.Box("Sea", {0, 0, 0}, {500, 500, 500}, true);
  auto& seaShape = *sea.GetComponent<Engine::Collider>();
  f.Step(5);
  EXPECT_EQ(events.order, "fail ") << "staying in the sea is one entry";
  seaShape.SetEnabled(false);
  f.Step();
  seaShape.SetEnabled(true);
  f.Step(2);
  EXPECT_EQ(events.order, "fail fail ");

  // After the level end both a new sea entry and a blade are tried. The event history and the
  // health of 3 must stay as they were.
  f.levelEnd.OnNext();
  EXPECT_TRUE(p.GameFinished());
  seaShape.SetEnabled(false);
  f.Step();
  seaShape.SetEnabled(true);
  f.Box("Attack", {0, 0, 0}, {500, 500, 500}, true, 13);
  f.Step(2);
  EXPECT_EQ(events.order, "fail fail ");
  EXPECT_EQ(p.HealthPoint(), 3);
}

TEST(PlayerTest, LevelEndStopsTheMachineGunsBurst) {
  PlayerFixture f;
  Game::Player& p = f.MakePlayer(2, {0, 0, 0});
  f.Tap();
  auto* gun = p.GetComponent<Game::MachineGunController>();
  EXPECT_TRUE(gun->IsBursting());
  f.levelEnd.OnNext();
  EXPECT_FALSE(gun->IsBursting());
}

TEST(PlayerTest, BeforeTheFirstTapTheRoadStopsTheGunWhereItFell) {
  PlayerFixture f;
  f.Road(0);
  Game::Player& p = f.MakePlayer(0, {0, 0, 0});
  auto& rb = PlayerFixture::Body(p);
  // Low above the road, falling fast.
  p.transform().SetPosition({0, 1, 0});
  rb.SetVelocity({0, -30, 4});
  // A value no landing gives. If it began at zero, the check below would pass even when the gun
  // never touched the road.
  Vector3 atContact{99, 99, 99};
  p.OnCollisionEnterStream().Subscribe([&] { atContact = rb.Velocity(); }).AddTo(p);
  f.Step(10);
  ExpectNear(atContact, {0, 0, 0});
  EXPECT_FALSE(p.Started());
}

// The expected bounce is landing speed times bouncePower, given only when that product is above 1.
// At 0.25, a landing at 8 gives 2, while 4 gives exactly 1 and so no bounce. Zero and negative
// powers never bounce.
TEST(PlayerTest, AfterTheFirstTapTheRoadBouncesOnlyLandingsFasterThanOneOverBouncePower) {
  struct Case {
    float bouncePower, landingSpeed, bounce;
  };
  const Case cases[] = {{0.25f, 8, 2}, {0.25f, 4, 0}, {0.25f, 3, 0}, {0.5f, 4, 2}, {0, 30, 0}, {-1, 30, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "bouncePower " << c.bouncePower << " at " << c.landingSpeed);
    PlayerFixture f;
    f.Road(0);
    f.Parameter().bouncePower = c.bouncePower;
    Vector3 before{0}, after{0};
    int contacts = 0;
    Game::Player& p = f.MakePlayer(0, {0, 0, 0}, {0, 0, 1}, [&](Engine::GameObject& o) {
      // Heard before and after the player's own handler.
      o.GetComponent<Engine::Collider>()->OnCollisionEnterStream().Subscribe([&](const Engine::Collision& col) {
        before = col.thisCollider->AttachedRigidbody()->Velocity();
        ++contacts;
      });
    });
    p.OnCollisionEnterStream()
        .Subscribe([&](const Engine::Collision& col) { after = col.thisCollider->AttachedRigidbody()->Velocity(); })
        .AddTo(p);
    // The tap has to come first, because an unstarted gun is stopped by the road. Its recoil and
    // spin are overwritten below.
    f.Tap();
    auto& rb = PlayerFixture::Body(p);
    // Flat, muzzle forward, just above the road, landing at exactly the landing speed.
    rb.SetUseGravity(false);
    f.Parameter().gunParameters[0]->GravityMultiplier = 0;
    p.transform().SetPositionAndRotation({0, 0.35f, 10}, Engine::Quaternion(1, 0, 0, 0));
    rb.SetVelocity({0, -c.landingSpeed, 0});
    rb.SetAngularVelocity({0, 0, 0});
    for (int i = 0; i < 5 && contacts == 0; ++i) f.Step();
    // Without a contact both velocities would still be zero, and the cases that expect no bounce
    // would pass for the wrong reason.
    ASSERT_EQ(contacts, 1);
    // Taking the difference leaves out what the physics solver did to the velocity and keeps only
    // the player's own change.
    ExpectNear(after - before, {0, c.bounce, 0}, 1e-3f);
  }
}

}  // namespace
}  // namespace PlayerTest
