// The flight model every gun shares: recoil, the stuck test, the spin kick and the extra gravity.
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include <gtest/gtest.h>

#include "game/guns/GunController.h"
#include "game/guns/LauncherController.h"
#include "game/guns/PistolController.h"
#include "tests/support/FlightFixture.h"

namespace {

using Engine::Vector3;
using Game::PistolController;

constexpr float PI = Engine::Mathf::PI;

void ExpectNear(const Vector3& got, const Vector3& want, float tolerance = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
  EXPECT_NEAR(got.z, want.z, tolerance);
}

Engine::Rigidbody& Body(Game::GunController& gun) { return *gun.GetComponent<Engine::Rigidbody>(); }

TEST(GunControllerTest, AGunLyingStillIsThrownStraightUpWhateverItsOrientation) {
  // The first shot compares with the world origin and a ring of zero velocities.
  struct Case {
    const char* name;
    Vector3 position, velocity, forward;
    bool stuck;
  };
  const Case cases[] = {
      {"at the origin, muzzle forward", {0, 0, 0}, {0.3f, 0, 0}, {0, 0, 1}, true},
      {"near the origin, muzzle down", {0.4f, 0, 0}, {0, 0.5f, 0}, {0, -1, 0}, true},
      {"near the origin, muzzle back", {0, 0.3f, 0.3f}, {0, 0, 0}, {0, 0, -1}, true},
      {"just too far from the origin", {0.6f, 0, 0}, {0, 0, 0}, {0, 0, 1}, false},
      {"at the origin but moving", {0, 0, 0}, {0, -0.6f, 0}, {0, 0, 1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ::Test::FlightFixture f;
    auto& gun = f.Gun<PistolController>(c.position, c.forward);
    Body(gun).SetVelocity(c.velocity);
    gun.SetVelocity();
    const float power = f.Parameter().gunParameters[0]->ShootPower;
    if (c.stuck)
      ExpectNear(Body(gun).Velocity(), {0, power, 0});
    else
      EXPECT_GT(std::abs(Body(gun).Velocity().y - power), 1.0f) << "not thrown straight up";
    ExpectNear(gun.LastShootPosition(), c.position);
  }
}

TEST(GunControllerTest, TheStuckTestRemembersTheLastTwoShotVelocities) {
  ::Test::FlightFixture f;
  auto& gun = f.Gun<PistolController>({5, 1, 20}, {0, 0, 1});
  const float power = f.Parameter().gunParameters[0]->ShootPower;
  auto& rb = Body(gun);
  gun.SetVelocity();  // far from the origin: a normal recoil, ring [0, -]
  EXPECT_LT(rb.Velocity().z, 0);
  gun.SetVelocity();  // in place, but the ring holds the first recoil: [0, fast]
  EXPECT_LT(rb.Velocity().z, 0);
  rb.SetVelocity({0, 0, 0});
  gun.SetVelocity();  // [0 -> 0, fast]: the fast one is still in the ring
  EXPECT_LT(rb.Velocity().z, 0);
  rb.SetVelocity({0, 0, 0});
  gun.SetVelocity();  // [0, 0]: stuck
  ExpectNear(rb.Velocity(), {0, power, 0});
}

TEST(GunControllerTest, AGunItsShotsDoNotMoveIsStuckHoweverFastItShakesAtEachShot) {
  // A pistol with a cube for a body, standing on the road muzzle up: each recoil pushes it into
  // the road. Before each shot it rests `steps` physics steps, is moved along the road by `creep`
  // on the way (a teleport), and is given `shake` as its velocity at the moment of the shot.
  struct Case {
    const char* name;
    int steps;
    float creep, shake;
    int thrownUpAt;  // the shot (from 1) that throws it straight up; 0: none of four
  };
  const Case cases[] = {
      {"still and slow: the second shot (the velocities)", 10, 0, 0, 2},
      {"held in place, fast at each shot: the third (the mean speeds)", 10, 0, 0.8f, 3},
      {"held in place for a second each time, fast at each shot", 50, 0, 3, 3},
      // Moving on as far as the speeds tell, but four shots within 2 units along the course
      // are no progress.
      {"creeping on at 1 unit/s, fast at each shot: moving on, until the fourth", 10, 0.2f, 0.8f, 4},
      {"creeping on at 0.4 units/s, fast at each shot: held", 25, 0.2f, 0.8f, 3},
      {"shots with no step between them say nothing of the speed (the fourth: no progress)", 0, 0, 0.8f, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ::Test::FlightFixture f;
    f.Road();
    auto& gun = f.Gun<PistolController>({0, 0.5f, 3}, {0, 1, 0});
    gun.GetComponent<Engine::BoxCollider>()->SetSize({1, 1, 1});
    auto& rb = Body(gun);
    f.Step(30);
    const float power = f.Parameter().gunParameters[0]->ShootPower;
    int thrownUpAt = 0;
    for (int shot = 1; shot <= 4 && thrownUpAt == 0; ++shot) {
      // The last recoil dies out against the road first.
      const int settle = std::min(c.steps, 5);
      f.Step(settle);
      if (c.creep > 0) {
        rb.SetVelocity({0, 0, 0});
        gun.transform().SetPosition(rb.Position() + Vector3(0, 0, c.creep));
      }
      f.Step(c.steps - settle);
      rb.SetVelocity({c.shake, 0, 0});
      gun.SetVelocity();
      if (glm::distance(rb.Velocity(), Vector3(0, power, 0)) < 1e-3f) thrownUpAt = shot;
    }
    EXPECT_EQ(thrownUpAt, c.thrownUpAt);
  }
}

TEST(GunControllerTest, FourShotsThatFindTheGunWithinTwoUnitsAlongTheCourseThrowItUp) {
  // A pistol in the air, put at each shot where `z` says along the course (and 1 unit higher at
  // every other shot), moving fast there: only the progress along the course between its shots
  // tells whether it is stuck. `thrown`: the shots (from 1) that throw it straight up.
  struct Case {
    const char* name;
    std::vector<float> z;
    std::vector<int> thrown;
  };
  const Case cases[] = {
      {"rocking back and forth by 1.5 units", {0, 1.5f, 0, 1.5f, 0, 1.5f, 0, 1.5f}, {4, 8}},
      {"moving on by 0.7 a shot", {0, 0.7f, 1.4f, 2.1f, 2.8f, 3.5f}, {}},
      {"moving back by 0.7 a shot", {0, -0.7f, -1.4f, -2.1f}, {}},
      {"a leap of 3 among rocking shots", {0, 1, 4, 3, 4, 3, 4}, {6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ::Test::FlightFixture f;
    auto& gun = f.Gun<PistolController>({0, 20, 0}, {0, 0, 1});
    auto& rb = Body(gun);
    const float power = f.Parameter().gunParameters[0]->ShootPower;
    std::vector<int> thrown;
    for (size_t shot = 0; shot < c.z.size(); ++shot) {
      f.Step(10);
      rb.SetVelocity({0, 0, 0});
      gun.transform().SetPosition({0, 20.0f + static_cast<float>(shot % 2), 10 + c.z[shot]});
      f.Step(1);
      rb.SetVelocity({0, -6, 4});
      gun.SetVelocity();
      if (glm::distance(rb.Velocity(), Vector3(0, power, 0)) < 1e-3f) thrown.push_back(static_cast<int>(shot) + 1);
    }
    EXPECT_EQ(thrown, c.thrown);
  }
}

TEST(GunControllerTest, RecoilReplacesTheVelocityOppositeTheMuzzleWithTheBackwardShareScaled) {
  struct Case {
    const char* name;
    Vector3 forward;
    float modifier;
  };
  const float s = std::sqrt(0.5f);
  const Case cases[] = {
      {"muzzle along +z: pushed back by the modifier", {0, 0, 1}, 0.6f},
      {"muzzle along -z: pushed forward in full", {0, 0, -1}, 0.6f},
      {"muzzle up: pushed down in full", {0, 1, 0}, 0.6f},
      {"muzzle sideways", {1, 0, 0}, 0.6f},
      {"muzzle forward and up", {0, s, s}, 0.6f},
      {"another modifier", {0, 0, 1}, 0.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ::Test::FlightFixture f;
    f.Parameter().backMoveModifier = c.modifier;
    auto& gun = f.Gun<PistolController>({3, 10, 50}, c.forward);
    Body(gun).SetVelocity({7, -30, 2});  // replaced, not added to
    gun.SetVelocity();
    const float power = f.Parameter().gunParameters[0]->ShootPower;
    const float t = std::max(0.0f, c.forward.z);
    ExpectNear(Body(gun).Velocity(), -c.forward * power * (1 + (c.modifier - 1) * t));
  }
  ::Test::FlightFixture f;
  auto& gun = f.Gun<PistolController>({3, 10, 50}, {0, 0, 1});
  gun.SetVelocity();
  SCOPED_TRACE("the default test group's modifier");
  ExpectNear(Body(gun).Velocity(), {0, 0, -f.Parameter().gunParameters[0]->ShootPower * 0.1f});
}

TEST(GunControllerTest, TheSpinKickAlwaysThrowsTheMuzzleUp) {
  const float m = 2 * PI;  // one turn a second
  struct Case {
    const char* name;
    Vector3 forward;
    float w, want;
  };
  const Case cases[] = {
      {"forward, dropping", {0, 0, 1}, 3, -0.75f * m},
      {"forward, still counts as dropping", {0, 0, 1}, 0, -0.75f * m},
      {"forward, rising: sped up", {0, 0, 1}, -2, -2 - m},
      {"straight up counts as forward", {0, 1, 0}, 1, -0.75f * m},
      {"back, rising: sped up", {0, 0, -1}, 2, 2 + m},
      {"back, dropping: replaced", {0, 0, -1}, -5, 0.75f * m},
      {"back and down, dropping", {0, -0.6f, -0.8f}, -1, 0.75f * m},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ::Test::FlightFixture f;
    auto& gun = f.Gun<PistolController>({0, 10, 0}, c.forward);
    Body(gun).SetAngularVelocity({c.w, 4, -3});
    gun.SetAngularVelocity();
    ExpectNear(Body(gun).AngularVelocity(), {c.want, 0, 0});
  }
  ::Test::FlightFixture f;
  f.Parameter().gunParameters[3]->RotationSpeedMultiplier = 0.5f;
  auto& launcher = f.Gun<Game::LauncherController>({0, 10, 0}, {0, 0, 1});
  launcher.SetAngularVelocity();
  EXPECT_NEAR(Body(launcher).AngularVelocity().x, -0.75f * PI, 1e-4f) << "the launcher's own record";
}

TEST(GunControllerTest, EachGunFallsWithItsOwnExtraGravity) {
  for (int gunId : {0, 3}) {
    SCOPED_TRACE(gunId);
    ::Test::FlightFixture f;
    Game::GunController* gun = gunId == 0 ? static_cast<Game::GunController*>(&f.Gun<PistolController>({0, 500, 0}))
                                          : &f.Gun<Game::LauncherController>({0, 500, 0});
    Body(*gun).SetAngularDrag(0);
    f.StepSeconds(1.0);
    const float multiplier = f.Parameter().gunParameters[static_cast<size_t>(gunId)]->GravityMultiplier;
    EXPECT_NEAR(Body(*gun).Velocity().y, -9.81f * (1 + multiplier), 0.05f);
  }
}

}  // namespace
