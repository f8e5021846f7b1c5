// A gun pinned by its own recoil: the pistol or the shotgun lying at the foot of a stair that
// goes down along the course, its tail on the lowest step and its muzzle up the course, as a soak
// of the whole game found it. Each tap pushes it back and down into the steps; it shakes or rocks
// in place, fast at every tap or a unit up and down the step between taps, yet its taps take it
// no farther along the course: the stuck test throws it up and it comes free.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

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

// Taps at a steady cadence: every `gap` seconds, or (gap 0) at gaps drawn from 0.45 to 0.85 s,
// a person's steady two taps a second, from a generator seeded with `draw`. `pins`: these taps
// alone keep the pistol within 1.5 units of where it lies (shaking in place, or rocking back up
// the step and down again), so the stuck test must throw it up; at other cadences some tries
// come free on their own and others rock a unit or two up and down the step for as long as the
// taps go on (the shotgun at draw 1 did, before the stuck test judged the progress along the
// course).
struct Cadence {
  const char* name;
  float gap;
  unsigned draw;
  bool pins;
};

TEST(PinnedGunTest, AGunPinnedAtTheFootOfAStairComesFreeUnderSteadyTaps) {
  std::vector<Cadence> cadences = {{"a tap every 0.16 s", 0.16f, 0, true}, {"a tap every 0.6 s", 0.6f, 0, true}};
  for (unsigned draw = 1; draw <= 10; ++draw) cadences.push_back({"taps 0.45 to 0.85 s apart", 0, draw, false});
  Content::ContentTemplates::RegisterAll();
  for (const Game::Data::GunType type : {Game::Data::GunType::Pistol, Game::Data::GunType::Shotgun}) {
    for (const Cadence& c : cadences) {
      SCOPED_TRACE(std::string(Content::PlayerTemplate::PathOf(type)) + ", " + c.name + " (draw " +
                   std::to_string(c.draw) + ")");
      ::Test::FlightFixture f;
      ::Test::LogCapture log;
      f.userData->data.currentGunId = static_cast<int>(type);
      // The course's pieces: a stair down to z = 0 (turned as the course turns one that goes
      // down), the road below it and after it.
      Engine::GameObject* stair = Engine::Templates::Instantiate(Content::StairTemplate::PATH);
      ASSERT_NE(stair, nullptr);
      stair->transform().SetPositionAndRotation({0, 0, 0}, Engine::AngleAxis(180, {0, 1, 0}));
      for (float z : {-10.0f, 0.0f})
        Engine::Templates::Instantiate(Content::RoadTemplate::PATH)->transform().SetPosition({0, 0, z});
      Engine::GameObject* gun = Engine::Templates::Instantiate(Content::PlayerTemplate::PathOf(type));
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

      std::mt19937 gaps(c.draw);
      std::uniform_real_distribution<float> drawGap(0.45f, 0.85f);
      const float power = f.Parameter().gunParameters[static_cast<size_t>(type)]->ShootPower;
      int thrownUp = 0;
      float farthest = 0, farthestPinned = 0, nextTap = 0;
      for (int step = 0; step < 500; ++step) {  // 10 s
        f.Step();
        const float now = static_cast<float>(step) * ::Test::FlightFixture::STEP;
        if (now >= nextTap) {
          taps.OnNext({0, 0});
          if (std::abs(body->Velocity().y - power) < 1e-3f && std::abs(body->Velocity().z) < 1e-3f) ++thrownUp;
          nextTap = now + (c.gap > 0 ? c.gap : drawGap(gaps));
        }
        const float along = std::abs(gun->transform().Position().z - pinned.z);
        farthest = std::max(farthest, along);
        if (thrownUp == 0) farthestPinned = std::max(farthestPinned, along);
      }
      if (c.pins && type == Game::Data::GunType::Pistol) {
        EXPECT_LT(farthestPinned, 1.5f)
            << "the taps before the stuck test's throw kept it pinned (else this shows nothing)";
        EXPECT_GT(thrownUp, 0) << "the stuck test threw it up";
      }
      EXPECT_GT(farthest, 5.0f) << "it came free of the stair within 10 s";
    }
  }
}

}  // namespace
