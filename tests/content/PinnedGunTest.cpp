// A gun pinned by its own recoil: the pistol lying at the foot of a stair that goes down along
// the course, its tail on the lowest step and its muzzle up the course, as a soak of the whole
// game found it. Each tap pushes it back and down into the steps; it shakes or rocks in place and
// is fast at every tap, yet its taps do not move it: the stuck test throws it up and it comes
// free.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/ContentTemplates.h"
#include "content/templates/PlayerTemplate.h"
#include "content/templates/RoadTemplate.h"
#include "content/templates/StairTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Templates.h"
#include "engine/streams/Subject.h"
#include "game/player/Player.h"
#include "tests/support/FlightFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using Engine::Vector3;

TEST(PinnedGunTest, APistolPinnedAtTheFootOfAStairComesFreeUnderSteadyTaps) {
  struct Case {
    const char* name;
    int stepsBetweenTaps;  // of 0.02 s
  };
  const Case cases[] = {
      {"a tap every 0.16 s", 8},
      {"a tap every 0.6 s", 30},
  };
  Content::ContentTemplates::RegisterAll();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ::Test::FlightFixture f;
    ::Test::LogCapture log;
    f.userData->data.currentGunId = 0;
    // The course's pieces: a stair down to z = 0 (turned as the course turns one that goes
    // down), the road below it and after it.
    Engine::GameObject* stair = Engine::Templates::Instantiate(Content::StairTemplate::PATH);
    ASSERT_NE(stair, nullptr);
    stair->transform().SetPositionAndRotation({0, 0, 0}, Engine::AngleAxis(180, {0, 1, 0}));
    for (float z : {-10.0f, 0.0f})
      Engine::Templates::Instantiate(Content::RoadTemplate::PATH)->transform().SetPosition({0, 0, z});
    Engine::GameObject* gun =
        Engine::Templates::Instantiate(Content::PlayerTemplate::PathOf(Game::Data::GunType::Pistol));
    ASSERT_NE(gun, nullptr);
    auto* player = gun->GetComponent<Game::Player>();
    auto* body = gun->GetComponent<Engine::Rigidbody>();
    Engine::Subject<Engine::Vector2> taps;
    Engine::Subject<Engine::Unit> levelEnd;
    player->InitializeStream(taps.AsObservable(), levelEnd.AsObservable());
    // Where the soak found it: over the lowest step, pitched 50 degrees muzzle up.
    const Vector3 pinned(0.02f, 4.77f, -0.25f);
    gun->transform().SetPositionAndRotation(pinned, Engine::EulerToQuaternion({309.9f, 0.1f, 358.0f}));
    body->SetVelocity({0, 0, 0});
    body->SetAngularVelocity({0, 0, 0});

    const float power = f.Parameter().gunParameters[0]->ShootPower;
    int thrownUp = 0;
    float farthest = 0, farthestPinned = 0;
    for (int step = 0; step < 500; ++step) {  // 10 s
      f.Step();
      if (step % c.stepsBetweenTaps == 0) {
        taps.OnNext({0, 0});
        if (std::abs(body->Velocity().y - power) < 1e-3f && std::abs(body->Velocity().z) < 1e-3f) ++thrownUp;
      }
      const float along = std::abs(gun->transform().Position().z - pinned.z);
      farthest = std::max(farthest, along);
      if (thrownUp == 0) farthestPinned = std::max(farthestPinned, along);
    }
    EXPECT_LT(farthestPinned, 1.5f)
        << "the taps before the stuck test's throw kept it pinned (else this shows nothing)";
    EXPECT_GT(thrownUp, 0) << "the stuck test threw it up";
    EXPECT_GT(farthest, 5.0f) << "it came free of the stair";
  }
}

}  // namespace
